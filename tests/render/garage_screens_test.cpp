// The garage's screens as a player sees them at a desktop size, a small one and in portrait: every
// button that can be tapped lies whole on the screen and no two of them overlap. With
// SLIDE_SCREENSHOT_DIR set, each screen is also written there as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/render/png_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/save/player_pref.h"
#include "race_screen_fixture.h"

namespace engine::render_test {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {480, 270}, {400, 720}};

class GarageScreensTest : public RaceScreensTest {
 protected:
  void OpenGarage() {
    PlayerPrefs::SetInt(game::CashManager::hashKeyCash, 10000);
    engine_.scenes().LoadScene("Garage");
    RunSeconds(2.f);
  }
  Button& Widget(const std::string& name) {
    for (const auto& object : SceneManager::GetActiveScene().objects()) {
      if (object->name() == name && object->activeInHierarchy()) {
        if (Button* button = object->GetComponent<Button>()) return *button;
      }
    }
    ADD_FAILURE() << "no active button " << name;
    static Button none;
    return none;
  }
  void TapNamed(const std::string& name) {
    Tap(Widget(name));
    RunSeconds(0.6f);
  }
  // What a finger could press: interactable buttons that a press on their middle reaches.
  std::vector<const Button*> Tappable() {
    std::vector<const Button*> found;
    for (const auto& object : SceneManager::GetActiveScene().objects()) {
      const Button* button = object->GetComponent<Button>();
      if (!button || !object->activeInHierarchy() || !button->IsInteractable()) continue;
      const Rect area = button->GetComponent<RectTransform>()->screenRect();
      const GameObject* hit =
          EventSystem::Raycast(engine_.scenes(), {area.x + area.width * 0.5f, area.y + area.height * 0.5f});
      if (hit && hit->GetComponentInParent<Button>() == button) found.push_back(button);
    }
    return found;
  }
  void CheckLayout(const std::string& screen) {
    for (const Size size : kSizes) {
      Screen::SetResolution(size.width, size.height);
      RunSeconds(0.5f);
      const std::string where = screen + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
      const std::vector<const Button*> buttons = Tappable();
      EXPECT_FALSE(buttons.empty()) << where;
      for (size_t i = 0; i < buttons.size(); ++i) {
        const Rect a = buttons[i]->GetComponent<RectTransform>()->screenRect();
        const std::string name = buttons[i]->gameObject().name();
        EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= size.width + 0.5f &&
                    a.y + a.height <= size.height + 0.5f)
            << name << " leaves the screen on " << where;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          const Rect b = buttons[j]->GetComponent<RectTransform>()->screenRect();
          const bool overlap = a.x < b.x + b.width - 1.f && b.x < a.x + a.width - 1.f && a.y < b.y + b.height - 1.f &&
                               b.y < a.y + a.height - 1.f;
          EXPECT_FALSE(overlap) << name << " overlaps " << buttons[j]->gameObject().name() << " on " << where;
        }
      }
      if (const char* dir = std::getenv("SLIDE_SCREENSHOT_DIR")) {
        const Picture picture = Capture();
        std::string error;
        EXPECT_TRUE(WritePng(std::filesystem::path(dir) / (screen + "_" + std::to_string(size.width) + "x" +
                                                           std::to_string(size.height) + ".png"),
                             picture.width, picture.height, picture.rgba, error))
            << error;
      }
    }
    Screen::SetResolution(kPictureWidth, kPictureHeight);
    RunSeconds(0.2f);
  }
};

TEST_F(GarageScreensTest, EveryScreenIsLaidOutForDesktopSmallAndPortrait) {
  OpenGarage();
  CheckLayout("upgrades");
  TapNamed("menuButton");
  CheckLayout("main_menu");
  TapNamed("settingButton");
  CheckLayout("settings");
  TapNamed("settingClose");
  TapNamed("customizationButton");
  for (const char* tab : {"CarMenu", "WheelMenu", "PaintMenu", "WingMenu"}) {
    if (std::string(tab) != "CarMenu") TapNamed(std::string(tab) + "Tab");
    CheckLayout(std::string("shop_") + tab);
  }
  TapNamed("CarMenuTab");
  TapNamed("CarType2");
  CheckLayout("new_car");
  EXPECT_EQ(game::GarageManager::Instance().GetSelectedCar(), "CarType2");
}

// Each upgrade's bar shows the levels bought in the bar's own colour: nothing of another screen part
// lies over the filled part.
TEST_F(GarageScreensTest, EveryUpgradeBarShowsItsFillInItsOwnColour) {
  OpenGarage();
  TapNamed("speedButton");
  const Picture picture = Capture();
  for (const char* name : {"speedButtonBar", "handlerButtonBar", "flightButtonBar"}) {
    const GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const Image& bar = *object->GetComponent<Image>();
    ASSERT_GT(bar.fillAmount(), 0.1f) << name;
    const Rect area = object->GetComponent<RectTransform>()->screenRect();
    const int y = static_cast<int>(area.y + area.height * 0.5f);
    const int x0 = static_cast<int>(area.x + 2.f), x1 = static_cast<int>(area.x + area.width * bar.fillAmount() - 2.f);
    const int filled = picture.Count(x0, y, x1, y + 1, [&](Rgb p) { return Near(p, ToRgb(bar.color), 6); });
    EXPECT_EQ(filled, x1 - x0) << name;
  }
}

// An upgrade bought to its top can no longer be tapped, and its button shows it: faded, where the
// others keep their colour.
TEST_F(GarageScreensTest, AnUpgradeAtItsTopLooksLocked) {
  OpenGarage();
  for (int taps = 0; taps < 40 && Widget("speedButton").IsInteractable(); ++taps) TapNamed("speedButton");
  ASSERT_FALSE(Widget("speedButton").IsInteractable());
  const Picture picture = Capture();
  EXPECT_LT(ShareIn(picture, Widget("speedButton")), 0.05f);
  EXPECT_GT(ShareIn(picture, Widget("handlerButton")), 0.5f);
}

// From the splash scene, which makes the achievements and missions managers: the panel that opens by
// itself over the main menu with a tier to claim, the claim's pop-up, and the day's missions.
TEST_F(GarageScreensTest, TheAchievementsAndMissionsPanelsAreLaidOut) {
  PlayerPrefs::SetInt("UpgradeSpeed_3_Progress", 3);
  PlayerPrefs::SetInt("UpgradeSpeed_3_State", 1);
  engine_.scenes().LoadScene("Splash");
  ASSERT_TRUE(engine_.RunUntil([] { return SceneManager::GetActiveScene().name() == "Garage"; }, 500));
  RunSeconds(2.f);
  TapNamed("menuButton");
  RunSeconds(1.f);
  CheckLayout("achievements");
  // The one claim that can be tapped: the other rows' buttons are greyed.
  const std::vector<const Button*> claims = Tappable();
  const auto claim = std::find_if(claims.begin(), claims.end(),
                                  [](const Button* button) { return button->gameObject().name() == "ClaimButton"; });
  ASSERT_NE(claim, claims.end());
  Tap(const_cast<Button&>(**claim));
  // The pop-up pauses the game and covers everything but its own button.
  engine_.RunFrames(30);
  const std::vector<const Button*> covered = Tappable();
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_EQ(covered.front()->gameObject().name(), "PurchaseScreenBtn");
  if (const char* dir = std::getenv("SLIDE_SCREENSHOT_DIR")) {
    const Picture picture = Capture();
    std::string error;
    EXPECT_TRUE(WritePng(std::filesystem::path(dir) / "achievement_claim.png", picture.width, picture.height,
                         picture.rgba, error));
  }
  TapNamed("PurchaseScreenBtn");
  RunSeconds(2.f);
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeSpeed_3_State"), 2);
  TapNamed("achievementPannelClose");
  TapNamed("missionsButton");
  CheckLayout("missions");
}

TEST_F(GarageScreensTest, TheBoostOfferBeforeARaceIsLaidOutAndSkipped) {
  game::PlayerPref::SetLevelNumber(2);
  game::PlayerPref::canShowBooster = 0;
  BuildFirstLevel();
  ASSERT_TRUE(engine_.RunUntil([] { return GameObject::Find("GetBoost(Clone)") != nullptr; }, 100));
  EXPECT_EQ(GameObject::Find("levelNum")->GetComponent<Text>()->text, "level 3");
  CheckLayout("boost_offer");
  TapNamed("skip");
  EXPECT_EQ(GameObject::Find("GetBoost(Clone)"), nullptr);
  EXPECT_TRUE(ui()->startButton.get()->IsInteractable());
  game::PlayerPref::canShowBooster = 0;
}

}  // namespace
}  // namespace engine::render_test
