/*
 * Checks the small menu widgets one by one: the fading toast, the tab bar, the canvas scaling and
 * the version label. Each test builds only the objects its widget needs in the active scene of a
 * fresh engine, then steps frames by hand and reads the outcome from the components. The toast
 * tests depend on the fade advancing by frame count and not by elapsed time, so their expected
 * numbers are frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/application.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/race_ui/canvas_scale_to_width.h"
#include "game/race_ui/main_menu.h"
#include "game/race_ui/toast.h"
#include "game/race_ui/version_update.h"

namespace game {
namespace {

using engine::GameObject;

class ToastTest : public ::testing::Test {
 protected:
  // The group and the label are created before the Toast component, which looks for them itself.
  // Without a label the toast still has a group, so its alpha can be read in both cases.
  Toast& CreateToast(bool withLabel = true) {
    engine::Scene& scene = engine.scenes().active();
    GameObject& root = scene.CreateGameObject("Toast");
    scene.BeginBuild();
    root.AddComponent<engine::CanvasGroup>();
    if (withLabel) scene.CreateGameObject("Message", &root.transform()).AddComponent<engine::Text>();
    Toast& toast = root.AddComponent<Toast>();
    scene.EndBuild();
    return toast;
  }
  static float Alpha(const Toast& toast) { return toast._canvasGroup.get()->alpha(); }
  // Frames run until the toast is invisible.
  int FramesUntilHidden(const Toast& toast) {
    int frames = 0;
    // The limit keeps a toast that never fades from hanging the run; the count of 10000 then fails
    // the caller's check.
    while (Alpha(toast) > 0.f && frames < 10000) {
      engine.Frame();
      ++frames;
    }
    return frames;
  }

  engine::Engine engine;
};

TEST_F(ToastTest, StartsInvisibleAndFindsItsWidgets) {
  Toast& toast = CreateToast();
  EXPECT_EQ(Toast::current, &toast);
  ASSERT_TRUE(toast.toast_Text);
  EXPECT_FLOAT_EQ(Alpha(toast), 0.f);
}

// A delay of 2.5 means 250 frames, so each frame takes 1/250 = 0.004 off the alpha. The first
// frame lasts 0.1 s and still costs only 0.004, which leaves 249 frames; the tolerance of one
// absorbs float rounding.
TEST_F(ToastTest, FadesOverAHundredFramesPerSecondOfDelayWhateverTheFrameLength) {
  Toast& toast = CreateToast();
  toast.Show("NOT ENOUGH CASH!", 2.5f);
  EXPECT_EQ(toast.toast_Text.get()->text, "NOT ENOUGH CASH!");
  EXPECT_FLOAT_EQ(Alpha(toast), 1.f);
  engine.Frame(0.1f);
  EXPECT_NEAR(Alpha(toast), 1.f - 0.004f, 1e-5f);
  EXPECT_NEAR(FramesUntilHidden(toast), 249, 1);
}

// The first fade is not stopped by the second Show. After 100 frames the alpha is 0.6 and jumps
// back to 1; from then on two fades each take 0.004 per frame, so the toast is gone after 1 /
// 0.008 = 125 frames.
TEST_F(ToastTest, SecondShowReplacesTheTextAndFadesFaster) {
  Toast& toast = CreateToast();
  toast.Show("first", 2.5f);
  engine.RunFrames(100);
  toast.Show("Ad Not Available!", 2.5f);
  EXPECT_EQ(toast.toast_Text.get()->text, "Ad Not Available!");
  EXPECT_FLOAT_EQ(Alpha(toast), 1.f);
  EXPECT_NEAR(FramesUntilHidden(toast), 125, 1);
}

TEST_F(ToastTest, WithoutLabelShowDoesNothing) {
  Toast& toast = CreateToast(false);
  toast.Show("message", 2.5f);
  EXPECT_FLOAT_EQ(Alpha(toast), 0.f);
}

// A result of exactly 1 says two things: the toast is visible right after Show, and a single frame
// hides it. A delay of zero or below therefore neither divides badly nor leaves the toast
// standing.
TEST_F(ToastTest, NonPositiveDelayHidesAtTheEndOfTheFrame) {
  Toast& toast = CreateToast();
  for (float delay : {0.f, -1.f}) {
    toast.Show("gone", delay);
    EXPECT_EQ(FramesUntilHidden(toast), 1) << delay;
  }
}

// A delay of 1 gives 100 frames of 0.01 each, so half the alpha is left after 50. The main toast's
// own group must stay at 0 meanwhile.
TEST_F(ToastTest, EnergyLineFadesOnItsOwn) {
  Toast& toast = CreateToast();
  GameObject& energy = engine.scenes().active().CreateGameObject("Energy");
  auto& energyGroup = energy.AddComponent<engine::CanvasGroup>();
  toast.energy_Text = energy.AddComponent<engine::Text>();
  toast.energyCanvasGroup = energyGroup;
  toast.ShowEnergyToast("+1 energy", 1.f);
  EXPECT_EQ(toast.energy_Text.get()->text, "+1 energy");
  EXPECT_FLOAT_EQ(Alpha(toast), 0.f);
  engine.RunFrames(50);
  EXPECT_NEAR(energyGroup.alpha(), 0.5f, 1e-3f);
}

TEST_F(ToastTest, DestroyedToastIsNoLongerCurrent) {
  Toast& toast = CreateToast();
  engine::Destroy(toast.gameObject());
  // The destruction is completed by running a frame; only then is `current` expected to be null.
  engine.Frame();
  EXPECT_EQ(Toast::current, nullptr);
}

TEST(MainMenuTest, SelectedTabIsHighlightedAndTheOthersReturnToNormal) {
  engine::Engine engine;
  GameObject& bar = engine.scenes().active().CreateGameObject("Tabs");
  auto& menu = bar.AddComponent<MainMenu>();
  for (int i = 0; i < 4; ++i) {
    GameObject& tab = engine.scenes().active().CreateGameObject("Tab" + std::to_string(i), &bar.transform());
    // All tabs start enlarged, so the three that are not selected have to shrink visibly to reach
    // the normal scale of 1.
    tab.transform().SetLocalScale(engine::Vector3(1.1f));
    menu.simpleSprites.emplace_back(tab.AddComponent<engine::Image>());
    // Despite the similar names, the list with the leading underscore holds the normal sprites and
    // the other one the highlighted sprites. Both are matched to the tabs by index.
    menu._selectedSprited.push_back("tab" + std::to_string(i));
    menu.selectedSprited.push_back("tab" + std::to_string(i) + "_on");
  }
  menu.SelectedButton(2);
  engine.RunFrames(10);
  for (int i = 0; i < 4; ++i) {
    engine::Image& tab = *menu.simpleSprites[i].get();
    EXPECT_EQ(tab.sprite, i == 2 ? "tab2_on" : "tab" + std::to_string(i));
    EXPECT_NEAR(tab.transform().localScale().x, i == 2 ? 1.1f : 1.f, 1e-4f) << i;
  }
}

// The first tab is null and both sprite lists are empty, so index 1 has a tab but no sprite to
// give it. The tab keeps the sprite it had.
TEST(MainMenuTest, MissingSpritesAndTabsAreSkipped) {
  engine::Engine engine;
  auto& menu = engine.scenes().active().CreateGameObject("Tabs").AddComponent<MainMenu>();
  auto& tab = engine.scenes().active().CreateGameObject("Tab").AddComponent<engine::Image>();
  tab.sprite = "kept";
  menu.simpleSprites = {nullptr, tab};
  menu.SelectedButton(1);
  EXPECT_EQ(tab.sprite, "kept");
}

// The resolution is static and outlives an engine, so the guard remembers it and puts it back on
// leaving the test, even when an assertion ends the test early.
class ScreenGuard {
 public:
  ScreenGuard() : width_(engine::Screen::width()), height_(engine::Screen::height()) {}
  ~ScreenGuard() { engine::Screen::SetResolution(width_, height_); }

 private:
  int width_, height_;
};

// The ratios are about 2.22, 1.33 and 1.5. The wide screen gets 0.5 and the narrow one 0.2, while
// 1.5 keeps the 0.9 that was set beforehand, which shows that a ratio in between leaves the scaler
// alone.
TEST(CanvasScaleToWidthTest, MatchFollowsTheAspectRatio) {
  struct Case {
    int width, height;
    float expected;
  };
  ScreenGuard screen;
  for (const Case& c : {Case{2400, 1080, 0.5f}, Case{1024, 768, 0.2f}, Case{1500, 1000, 0.9f}}) {
    engine::Engine engine;
    // Set before the component is added and the first frame runs, so the component sees this
    // case's size from the start.
    engine::Screen::SetResolution(c.width, c.height);
    GameObject& canvas = engine.scenes().active().CreateGameObject("Canvas");
    canvas.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.9f);
    canvas.AddComponent<CanvasScaleToWidth>();
    engine.Frame();
    EXPECT_FLOAT_EQ(canvas.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), c.expected)
        << c.width << "x" << c.height;
  }
}

TEST(VersionUpdateTest, LabelShowsTheVersionAfterAV) {
  engine::Engine engine;
  GameObject& object = engine.scenes().active().CreateGameObject("Version");
  auto& label = object.AddComponent<engine::Text>();
  // The component shares its object with the label and is given no reference to it.
  object.AddComponent<VersionUpdate>();
  engine.Frame();
  EXPECT_EQ(label.text, "V" + std::string(engine::Application::version()));
}

}  // namespace
}  // namespace game
