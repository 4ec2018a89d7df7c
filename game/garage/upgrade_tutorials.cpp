/*
 * Two checks that decide whether to point the player at an upgrade. Each gives up early unless the
 * selected car's purchase count is below the cap and the stored tutorial state allows it, then
 * records the price, tops the wallet up and shows the menu's and the upgrade's own markers. The
 * speed check also needs a minimum level and marks itself done in the settings.
 */
#include "game/garage/upgrade_tutorials.h"

#include <string>

#include "game/garage/garage_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/label_amount.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"

namespace game::upgrade_tutorials {
namespace {

constexpr int kFirstSpeedTutorialLevel = 3;

// A wallet that falls short is given the whole amount, not the difference: holding 300 against a
// price of 500, it receives 500.
void TopUpTo(int amount) {
  CashManager* wallet = CashManager::Instance();
  if (!wallet->CanConsumeCash(amount)) wallet->AddCash(amount);
}

}  // namespace

void CheckSpeedTutorial(int levelIndex) {
  HUD* hud = HUD::Instance;
  UpgradeManager* upgrades = UpgradeManager::Instance;
  if (!hud || !upgrades || levelIndex < kFirstSpeedTutorialLevel) return;
  const std::string car = GarageManager::Instance().GetSelectedCar();
  // The flight cap, as the tutorial was tuned against it.
  if (static_cast<float>(PlayerPref::GetCountForSpeed(car)) >= upgrades->flightUpdgradesRequired) return;
  if (PlayerPref::SpeedUpgradeTutorial() != 0) return;
  const engine::Text* price = hud->speedCash.get();
  upgrades->cashRequiredForSpeedTutotial = price ? LabelAmount(price->text) : 0;
  TopUpTo(upgrades->cashRequiredForSpeedTutotial);
  // From here on the test for 0 above fails, so the speed tutorial is shown once.
  PlayerPref::SetSpeedUpgradeTutorial(1);
  SetShown(hud->upgradeFadeTutorialScreen, true);
  SetShown(hud->upgradePointerTutorial, true);
  SetShown(hud->speedButtonTutorial, true);
  SetShown(hud->speedFadeTutorialScreen, true);
  SetShown(hud->speedPointerTutorial, true);
}

void CheckFlightTutorial() {
  HUD* hud = HUD::Instance;
  UpgradeManager* upgrades = UpgradeManager::Instance;
  // The flight tutorial runs only at exactly 1, and this function leaves that value as it is.
  if (!hud || !upgrades || PlayerPref::FlyUpgradeTutorial() != 1.f) return;
  const std::string car = GarageManager::Instance().GetSelectedCar();
  if (static_cast<float>(PlayerPref::GetCountForFlyTimer(car)) >= upgrades->flightUpdgradesRequired) return;
  upgrades->cashRequiredForFlightTutotial = static_cast<int>(PlayerPref::GetCashForFlight(car));
  TopUpTo(upgrades->cashRequiredForFlightTutotial);
  SetShown(hud->upgradeFadeTutorialScreen, true);
  SetShown(hud->upgradePointerTutorial, true);
  SetShown(hud->flightFadeTutorialScreen, true);
  SetShown(hud->flightPointerTutorial, true);
}

}  // namespace game::upgrade_tutorials
