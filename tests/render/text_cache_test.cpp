// Label textures: uploaded at the resolution the texture limit allows, and let go when memory is short.
#include <gtest/gtest.h>

#include "engine/device/quality_settings.h"
#include "engine/render/gl/text_cache.h"
#include "engine/scene/resources.h"
#include "tests/render/offscreen_fixture.h"

namespace engine::render_test {
namespace {

class TextCacheTest : public OffscreenTest {
 protected:
  void TearDown() override {
    QualitySettings::SetGlobalTextureMipmapLimit(0);
    OffscreenTest::TearDown();
  }
};

TEST_F(TextCacheTest, TheTextureLimitHalvesTheUploadNotTheLabel) {
  gl::TextCache cache("");
  const gl::TextCache::Entry* full = cache.Get("SLIDE RACER", "", 40);
  ASSERT_TRUE(full);
  const int width = full->width, height = full->height;
  EXPECT_EQ(full->textureWidth, width);
  EXPECT_EQ(full->textureHeight, height);
  for (int limit : {1, 2, 3}) {
    SCOPED_TRACE(limit);
    QualitySettings::SetGlobalTextureMipmapLimit(limit);
    const gl::TextCache::Entry* reduced = cache.Get("SLIDE RACER", "", 40);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->width, width);
    EXPECT_EQ(reduced->height, height);
    EXPECT_EQ(reduced->textureWidth, width >> limit);
    EXPECT_EQ(reduced->textureHeight, height >> limit);
    // A new limit replaces every texture uploaded under the old one.
    EXPECT_EQ(cache.size(), 1u);
  }
}

TEST_F(TextCacheTest, ShortOfMemoryItKeepsOnlyWhatTheLastFrameDrew) {
  gl::TextCache cache("");
  ASSERT_TRUE(cache.Get("3 s", "", 30));
  ASSERT_TRUE(cache.Get("Level 1", "", 30));
  cache.EndFrame();
  ASSERT_TRUE(cache.Get("2 s", "", 30));
  ASSERT_TRUE(cache.Get("Level 1", "", 30));
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 3u);
  cache.DropUnused();
  EXPECT_EQ(cache.size(), 2u);
  // What survived is drawn from the cache, not made again.
  const gl::TextCache::Entry* kept = cache.Get("Level 1", "", 30);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(kept);
}

// A low-memory reaction reaches every renderer alive, and none that is gone.
TEST_F(TextCacheTest, RenderersListenForUnloadingWhileTheyLive) {
  const int before = Resources::unloadingUnusedAssets().listenerCount();
  {
    Renderer second;
    EXPECT_EQ(Resources::unloadingUnusedAssets().listenerCount(), before + 1);
    Resources::UnloadUnusedAssets();
  }
  EXPECT_EQ(Resources::unloadingUnusedAssets().listenerCount(), before);
  Resources::UnloadUnusedAssets();
}

}  // namespace
}  // namespace engine::render_test
