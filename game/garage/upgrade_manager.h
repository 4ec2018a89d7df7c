#pragma once
// The three upgrades of the selected car (speed, handling, flight time) with their growing costs,
// diminishing bonuses and caps; the rewarded upgrade when the cash falls short; and the wing meter that
// fills after each completed race and fits the next wing when full.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/upgrade_screen.h"
#include "game/race_ui/button_bindings.h"

namespace game {

class CustomizationUi;
class HUD;

class UpgradeManager : public engine::Component, public UpgradeScreen {
 public:
  struct Wings {
    std::string WingID;
    // The wing bar's two looks for this wing: its background and its fill.
    engine::Color wingBg = engine::Color::gray;
    engine::Color wingFiller = engine::Color::white;
  };

  // What tells the three upgrades apart; defined beside the tap handlers.
  struct Family;

  inline static UpgradeManager* Instance = nullptr;

  engine::Ref<CustomizationUi> customizationUi;
  std::vector<Wings> wings;
  engine::Ref<engine::Button> speedCashTextButton, speedCashTutorialTextButton, flightcashTextButton,
      handlerCashTextButton;
  engine::Ref<engine::Button> nextClear;
  float startFillAmount = 0.1f;
  float speedUpgradeRequired = 10.f, flightUpdgradesRequired = 10.f, handlingUpdgradesRequired = 10.f;
  engine::Ref<engine::Image> speedUpgardeFillbar, speedTutorialUpgardeFillbar, flightUpgardeFillbar,
      flightTutporialUpgardeFillbar, handlingUpgardeFillbar;
  bool canUpgradeSpeed = true, canUpgradeFlight = true, canUpgradeHandling = true;
  bool upgradeOnRad = false;
  engine::Ref<HUD> hud;
  int totalCash = 0;
  int cashNeeded = 0;
  int cashRequiredForFlightTutotial = 0;
  int cashRequiredForSpeedTutotial = 0;
  // One template per car, named by its car key.
  std::vector<std::shared_ptr<const engine::Template>> cars;
  engine::Ref<engine::GameObject> demoCarSpawnPoint;
  std::string carKeyCalue;
  int i = 0, j = 0, k = 0;

  // The bonus of the next purchase, with n the counter before it.
  static float CalculateSpeedIncrement(int updateCount);
  static float CalculateHandlingIncrement(int updateCount);
  static float CalculateFlyingIncrement(int updateCount);
  // The cost after one that cost `cost`: 30 % more, the fraction dropped.
  static float NextCost(float cost);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnDemoCar();
  // Bound to the start tap: the demo car leaves with the menu.
  void DisableCar();
  void SpeedUpgrade();
  void HandlerUpgrade();
  void FlightUpgrade();
  // Fills the wing bar by 0.15 over a second; a full bar fits the next wing.
  engine::Routine WingFillRoutine();
  void FillWings() override;
  void CheckUpgradeTutorials(int levelIndex) override;
  bool FlightUpgradesComplete() const override;
  void UnlockWing();
  // Turns off the upgrades that reached their caps; ButtonState does the same for a screen being set up.
  void DisableButton();
  void ButtonState();
  void CashSetting(engine::Text* text);

 private:
  void SetUpScreen();
  void SetInteractable(const Family& family, bool interactable);
  void Tap(const Family& family);
  void Increment(const Family& family);
  void OfferRewarded(const Family& family);
  void ShowWingLook();
  void Bind(const engine::Ref<engine::Button>& button, void (UpgradeManager::*action)());

  ButtonBindings bindings_;
  engine::ListenerId carListener_ = 0;
  bool started_ = false;
};

}  // namespace game
