// What each device tier looks like: the race's first frames drawn after the splash's device managers
// decided for a strong, a mid-range and a very low-end phone. Lower tiers draw the text of the
// interface from half-resolution textures and show the optimising notice; the very low tier also draws
// nothing beyond 50 units from the camera, the ground far below the slide included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/device/render_settings_manager.h"
#include "scenes/device_managers.h"
#include "tests/render/race_screen_fixture.h"

namespace engine::render_test {
namespace {

struct TierPicture {
  std::string profile;
  Picture picture;
  Rect caption;        // the start button's face
  Rect notice;         // where the notice stands
  float ground = 0.f;  // share of the picture showing the ground
};

class DeviceTierScreensTest : public RaceScreensTest {
 protected:
  // The device managers of a fresh run decide for `profile`; the race is built under their decision.
  TierPicture RaceOn(const std::string& profile) {
    if (auto* manager = game::RenderSettingsManager::instance) {
      Destroy(manager->gameObject());
      engine_.Frame();
    }
    // The last run's decisions undone first, as a fresh process would have them.
    tier_.reset();
    tier_ = std::make_unique<test_support::DeviceState>(profile);
    scenes::BuildDeviceManagers(scene());
    engine_.Frame();
    BuildFirstLevel();
    RunSeconds(0.5f);
    TierPicture shot{profile, Capture(), {}, {}};
    shot.caption = ui()->startButton->GetComponent<RectTransform>()->screenRect();
    const GameObject* popup = game::RenderSettingsManager::instance->performancePopup.get();
    shot.notice = popup->transform().Find("Notice")->gameObject().GetComponent<RectTransform>()->screenRect();
    shot.ground = GroundShare(shot.picture);
    if (const char* dir = std::getenv("SLIDE_TIER_SCREENSHOTS")) {
      std::string error;
      EXPECT_TRUE(WritePng(std::string(dir) + "/" + profile + ".png", shot.picture.width, shot.picture.height,
                           shot.picture.rgba, error))
          << error;
    }
    return shot;
  }

  // The share of the picture showing the ground, which lies some 60 units under the slide.
  float GroundShare(const Picture& picture) {
    const Color ground = renderer().settings().taggedBoxes.front().color;
    // Every fourth pixel each way is plenty for a share.
    int shown = 0, looked = 0;
    for (int y = 0; y < picture.height; y += 4) {
      for (int x = 0; x < picture.width; x += 4, ++looked)
        shown += LitAs(picture.At(x, y), ground, renderer().settings()) ? 1 : 0;
    }
    return static_cast<float>(shown) / static_cast<float>(looked);
  }

  // How sharply the brightness steps between neighbouring pixels of a region: the mean of its largest
  // tenth of horizontal steps. Text drawn from a half-resolution texture steps over two pixels.
  static float Sharpness(const Picture& picture, const Rect& r) {
    std::vector<int> steps;
    const auto luma = [](Rgb p) { return (p.r * 3 + p.g * 6 + p.b) / 10; };
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x + 1 < static_cast<int>(r.x + r.width); ++x) {
        steps.push_back(std::abs(luma(picture.At(x + 1, y)) - luma(picture.At(x, y))));
      }
    }
    std::sort(steps.rbegin(), steps.rend());
    const size_t top = std::max<size_t>(1, steps.size() / 10);
    double sum = 0.0;
    for (size_t i = 0; i < top; ++i) sum += steps[i];
    return static_cast<float>(sum / static_cast<double>(top));
  }

  // Yellow pixels of the notice's text inside its strip (green close to red: not the orange of a car).
  static int NoticePixels(const TierPicture& shot) {
    const Rect& r = shot.notice;
    return shot.picture.Count(
        static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height),
        [](Rgb p) { return p.r > 140 && p.g > 110 && p.b < 110 && p.r - p.b > 80 && p.g * 10 > p.r * 7; });
  }

 private:
  std::unique_ptr<test_support::DeviceState> tier_;
};

TEST_F(DeviceTierScreensTest, LowerTiersDrawSofterTextAndTheNoticeTheVeryLowOneNothingFar) {
  const TierPicture strong = RaceOn("phone_6gb");
  const TierPicture mid = RaceOn("phone_3gb");
  const TierPicture low = RaceOn("phone_2gb");

  EXPECT_EQ(NoticePixels(strong), 0);
  EXPECT_GT(NoticePixels(mid), 200);
  EXPECT_GT(NoticePixels(low), 200);

  const float sharp = Sharpness(strong.picture, strong.caption);
  EXPECT_LT(Sharpness(mid.picture, mid.caption), sharp * 0.75f) << sharp;
  EXPECT_LT(Sharpness(low.picture, low.caption), sharp * 0.75f) << sharp;

  // The ground lies beyond the very low tier's 50 units: sky shows in its place.
  EXPECT_GT(strong.ground, 0.3f);
  EXPECT_GT(mid.ground, 0.3f);
  EXPECT_LT(low.ground, 0.01f);
}

}  // namespace
}  // namespace engine::render_test
