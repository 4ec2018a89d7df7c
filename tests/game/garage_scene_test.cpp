// The garage scene driven as a finger drives it: presses on the middle of named widgets, on the frame
// loop, with the shipped shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/input_event.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "scenes/game_content.h"
#include "scenes/menu_scenes.h"

namespace game {
namespace {

class GarageSceneTest : public ::testing::Test {
 protected:
  // The content is loaded once for the suite, since the tests only read it. Its templates sit in
  // the global registry, so they are cleared when the suite ends and not between tests.
  static void SetUpTestSuite() { content_ = std::make_unique<scenes::GameContent>(scenes::GameContent::Load()); }
  static void TearDownTestSuite() {
    content_.reset();
    engine::Resources::Clear();
  }
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    // Widget positions depend on the screen size; the banner test's figures assume a width of
    // 1280.
    engine::Screen::SetResolution(1280, 720);
    engine.input().SetSource(input);
    scenes::RegisterMenuScenes(engine.scenes(), content_->levels, content_->shop);
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // The balance is stored before the scene loads, so the scene starts with it. Two seconds, 100
  // frames, let the screen settle.
  void Open(int cash) {
    engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, cash);
    engine.scenes().LoadScene("Garage");
    RunSeconds(2.f);
  }
  // Counts 50 frames to the second and drops any fraction: 0.5 gives 25 frames.
  void RunSeconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 50.f); ++frame) engine.Frame();
  }
  // As a person does: the widget must be shown and take the press.
  void Tap(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    ASSERT_NE(widget, nullptr) << name << " is not shown";
    ASSERT_TRUE(widget->GetComponent<engine::Button>()->IsInteractable()) << name;
    const engine::Rect area = widget->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vector2 at{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // Press and release fall in different frames. A failed ASSERT above leaves only this helper,
    // and the test itself carries on.
    input->Push(engine::InputEvent::Down(at));
    engine.Frame();
    input->Push(engine::InputEvent::Up(at));
    RunSeconds(0.5f);
  }
  // The default of -1 tells a key that was never written from a stored 0.
  static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

  inline static std::unique_ptr<scenes::GameContent> content_;
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  engine::Engine engine;
};

// The first upgrade costs 50, taking 10000 to 9950. The 65 stored afterwards is the next charge,
// and the button shows the same figure.
TEST_F(GarageSceneTest, ASpeedTapOnAFreshInstallStoresTheUpgradeAndItsCharge) {
  Open(10000);
  Tap("speedButton");
  EXPECT_EQ(Stored("CarType1_counter"), 2);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("CarType1_Cash"), 65.f);
  EXPECT_EQ(Stored("TotalCash"), 9950);
  EXPECT_EQ(engine::GameObject::Find("speedButtonCash")->GetComponent<engine::Text>()->text, "65");
}

TEST_F(GarageSceneTest, SettingsSwitchFromTheMenuAndAreStored) {
  Open(100);
  Tap("menuButton");
  Tap("settingButton");
  Tap("musicOff");
  Tap("soundOff");
  Tap("vibrationOff");
  EXPECT_EQ(Stored("Music"), 0);
  EXPECT_EQ(Stored("Sound"), 0);
  EXPECT_EQ(Stored("Vibration"), 0);
  Tap("musicOn");
  EXPECT_EQ(Stored("Music"), 1);
  Tap("settingClose");
  EXPECT_EQ(engine::GameObject::Find("SettingPanel"), nullptr);
}

TEST_F(GarageSceneTest, TheShopSellsACarForTheWholeBalanceAndItsWheelsForItsPrice) {
  // Prices come from the loaded shop, so the test holds when they change. The wallet has exactly
  // the car's price.
  const int carPrice = content_->shop->FindCar("CarType2")->price;
  Open(carPrice);
  Tap("menuButton");
  Tap("customizationButton");
  Tap("CarType2");
  EXPECT_EQ(Stored("TotalCash"), 0);
  EXPECT_EQ(GarageManager::Instance().GetSelectedCar(), "CarType2");
  Tap("closeNewCar");
  EXPECT_EQ(engine::GameObject::Find("NewCarUnlock(Clone)"), nullptr);
  // The car took the whole balance, so the wallet is refilled before the wheels are bought.
  engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, 1000);
  Tap("WheelMenuTab");
  Tap("wheel_type3");
  const auto& wheels = content_->shop->FindCar("CarType2")->wheels;
  const int wheelPrice =
      std::find_if(wheels.begin(), wheels.end(), [](const auto& w) { return w.key == "wheel_type3"; })->price;
  EXPECT_EQ(Stored("TotalCash"), 1000 - wheelPrice);
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType2", "wheel_type3", "Wheels"));
  // Wheels bought for one car are not owned by the other.
  EXPECT_FALSE(GarageManager::AddonPurchased("CarType1", "wheel_type3"));
}

// From the fourth level the screen points at the speed upgrade, paying for it when the wallet cannot.
TEST_F(GarageSceneTest, TheSpeedTutorialPointsAtTheUpgradeUntilItIsBought) {
  // Stored level numbers count from zero, so 3 is the fourth level.
  engine::PlayerPrefs::SetInt("levelNumber", 3);
  Open(20);
  EXPECT_NE(engine::GameObject::Find("speedPointerTutorial"), nullptr);
  EXPECT_EQ(Stored("SpeedUpgradeTutorial"), 1);
  // The tutorial adds 50 to the 20 in the wallet, and the guided tap spends that 50 again, ending
  // at 20.
  EXPECT_EQ(Stored("TotalCash"), 70);
  Tap("speedButtonTutorial");
  EXPECT_EQ(Stored("SpeedUpgradeTutorial"), 2);
  EXPECT_EQ(Stored("CarType1_counter"), 2);
  EXPECT_EQ(Stored("TotalCash"), 20);
  EXPECT_EQ(engine::GameObject::Find("speedPointerTutorial"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("upgradeFadeTutorialScreen"), nullptr);
  Tap("handlerButton");
  // The handling tap stores no upgrade: -1 means the counter was never written.
  EXPECT_EQ(Stored("CarType1Handling_counter"), -1);
}

// The ad banner takes the middle of the bottom edge on every screen; no button of the garage's screens
// may sit under it, where a press would reach the banner instead.
TEST_F(GarageSceneTest, NoButtonOfTheGarageScreensSitsUnderTheBannerStrip) {
  // Centred on a 1280 wide screen, the strip covers x from 480 to 800 and y from 0 to 50, with y
  // measured up from the bottom edge.
  const engine::Rect banner{640.f - 160.f, 0.f, 320.f, 50.f};
  // The comparisons are strict, so a button whose lower edge is exactly at 50 touches the strip
  // but does not overlap it.
  const auto overlaps = [&](const engine::Rect& area) {
    return area.x < banner.x + banner.width && banner.x < area.x + area.width && area.y < banner.y + banner.height &&
           banner.y < area.y + area.height;
  };
  // Covers the visible buttons of every loaded scene, including those that would not take a press
  // now. The count stops a screen with no buttons from passing unnoticed.
  const auto expectClear = [&](const char* screen) {
    int shown = 0;
    engine.scenes().ForEachLoaded([&](engine::Scene& scene) {
      for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || !object->GetComponent<engine::Button>()) continue;
        ++shown;
        EXPECT_FALSE(overlaps(object->GetComponent<engine::RectTransform>()->screenRect()))
            << screen << ": " << object->name();
      }
    });
    EXPECT_GT(shown, 0) << screen;
  };
  Open(100);
  expectClear("upgrades");
  Tap("menuButton");
  expectClear("main menu");
  Tap("achievementsButton");
  expectClear("achievements");
}

}  // namespace
}  // namespace game
