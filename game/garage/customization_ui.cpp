/*
 * Shows a scaled copy of the selected car with its stat bars, pays coins for a watched ad and
 * loads the race scene on the continue tap. Enabling spawns the copy through AssignData and
 * disabling destroys it, with `car` as the link between the two. BarsData fills the same kind of
 * bars without a model.
 */
#include "game/garage/customization_ui.h"

#include "engine/scene/scene_manager.h"
#include "game/ads/mediation_handler.h"
#include "game/garage/garage_feedback.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"

namespace game {
namespace {

constexpr float kShownScale = 4.f;
constexpr float kShownYaw = 180.f;  // degrees
constexpr int kCashForAd = 200;     // coins
constexpr float kToastSeconds = 2.5f;

}  // namespace

void CustomizationUi::OnEnable() {
  SetShown(bg, true);
  AssignData();
}

void CustomizationUi::OnDisable() {
  if (engine::GameObject* shown = car.get()) engine::Destroy(*shown);
}

void CustomizationUi::AssignData() {
  const std::string selected = GarageManager::Instance().GetSelectedCar();
  for (const CarData& entry : carData) {
    if (entry.carkey != selected) continue;
    if (engine::GameObject* spot = carSpawnPoint.get()) {
      const auto& children = spot->transform().children();
      // Only the first child is removed, so this relies on the spawn point holding nothing but the
      // previous copy.
      if (!children.empty()) engine::Destroy(children.front()->gameObject());
      if (entry.car) {
        engine::GameObject& shown = engine::Instantiate(*entry.car, &spot->transform());
        shown.transform().SetLocalScale(engine::Vector3{kShownScale});
        shown.transform().SetLocalPosition(engine::Vec3::zero);
        shown.transform().SetLocalRotation(engine::Quat::Euler(0.f, kShownYaw, 0.f));
        car = shown;
      }
    }
    // Reached only for a matching entry: a selected key that is not in `carData` leaves both model
    // and bars as they were.
    bars.ShowUpgradeLevels(startFillAmount);
    return;
  }
}

void CustomizationUi::WatchRadForCash() {
  race_feedback::DesignEvent("Gameplay:MenuUpgrade:GetCash:rAdTap");
  MediationHandler* ads = MediationHandler::Instance;
  if (!ads) return;
  // The callbacks capture nothing, so they stay valid if this screen is gone when the ad ends. The
  // coins are paid in the reward callback alone, so an ad that could not be shown pays nothing.
  ads->ShowRewardedVideo(
      [] {
        CashManager::Instance()->AddCash(kCashForAd);
        race_feedback::DesignEvent("Gameplay:MenuUpgrade:GetCash:rewarded");
        garage_feedback::ShowToast("Cash Added!", kToastSeconds);
        if (MediationHandler* handler = MediationHandler::Instance) handler->LoadAdsOnStartClose();
      },
      [] { race_feedback::DesignEvent("Gameplay:MenuUpgrade:GetCash:AdWillDisplay"); },
      [] {
        race_feedback::DesignEvent("Gameplay:MenuUpgrade:GetCash:rAdNotLoaded");
        garage_feedback::ShowToast("Ad Not Available!", kToastSeconds);
      },
      "MenuUpgrade_GetCash", true);
}

void CustomizationUi::TapToContinue(bool /*state*/) {
  // The HUD is optional here; the race scene loads with or without it.
  if (HUD* hud = HUD::Instance) {
    SetShown(hud->cashPannel, true);
    hud->FakeOveraly();
  }
  engine::SceneManager::LoadScene(raceScene);
}

void BarsData::Start() { AssignData(GarageManager::Instance().GetSelectedCar()); }

void BarsData::AssignData(const std::string& /*keyValue*/) { bars.ShowUpgradeLevels(startFillAmount); }

}  // namespace game
