#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/texture_reduce.h"

namespace engine {
namespace {

TEST(TextureReduce, EachLevelHalvesAndAveragesByCoverage) {
  // 4 x 2 pixels with 2 bytes of padding a row: a white opaque block, then a block half of whose pixels
  // are transparent black.
  const uint8_t w[4] = {255, 255, 255, 255};
  const uint8_t clear[4] = {0, 0, 0, 0};
  std::vector<uint8_t> rows;
  for (int y = 0; y < 2; ++y) {
    for (const uint8_t* p : {w, w, w, y == 0 ? clear : w}) rows.insert(rows.end(), p, p + 4);
    rows.insert(rows.end(), {9, 9});
  }
  const RgbaImage same = ReduceRgba(rows.data(), 4, 2, 18, 0);
  EXPECT_EQ(same.width, 4);
  EXPECT_EQ(same.pixels.size(), 32u);
  EXPECT_EQ(same.pixels[28], 255);

  const RgbaImage half = ReduceRgba(rows.data(), 4, 2, 18, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(std::vector<uint8_t>(half.pixels.begin(), half.pixels.begin() + 4),
            (std::vector<uint8_t>{255, 255, 255, 255}));
  // The transparent pixel thins the block's cover but does not grey the glyph's white.
  EXPECT_EQ(std::vector<uint8_t>(half.pixels.begin() + 4, half.pixels.end()),
            (std::vector<uint8_t>{255, 255, 255, 191}));

  // Down to one pixel and no further, whatever the level.
  const RgbaImage tiny = ReduceRgba(rows.data(), 4, 2, 18, 3);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
  EXPECT_EQ(tiny.pixels[3], (255 + 191 + 1) / 2);
  EXPECT_TRUE(ReduceRgba(nullptr, 4, 2, 18, 1).pixels.empty());
}

}  // namespace
}  // namespace engine
