/*
 * Turns upgrade counts or given fills into three bars with matching numbers, where a fill of 1
 * reads as 100.
 */
#include "game/garage/car_data.h"

#include <cstdio>

#include "game/garage/garage_manager.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

// Fixed, not the caps: a full bar is ten levels.
constexpr float kLevelsPerBar = 10.f;

// Whole numbers without decimals, others with as many as they need.
std::string FillText(float fill) {
  char text[32];
  // %g keeps six significant digits, which hides float noise: 0.55 gives "55" and 0.125 gives
  // "12.5".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(fill * 100.f));
  return text;
}

void Show(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::Text>& label, float fill) {
  // Bar and label are checked separately, so a screen may have either one alone.
  if (engine::Image* image = bar.get()) image->SetFillAmount(fill);
  if (engine::Text* text = label.get()) text->text = FillText(fill);
}

}  // namespace

void StatBars::ShowFills(float handlingFill, float topSpeedFill, float accelrationFill) const {
  Show(handlingBar, handling, handlingFill);
  Show(topSpeedBar, speed, topSpeedFill);
  Show(accelrationBar, acceleration, accelrationFill);
}

void StatBars::ShowUpgradeLevels(float startFillAmount) const {
  const std::string car = GarageManager::Instance().GetSelectedCar();
  // A base of 0.2 with three levels gives 0.2 + 3 / 10 = 0.5, labelled "50". The fly-timer count
  // feeds the acceleration bar.
  ShowFills(startFillAmount + static_cast<float>(PlayerPref::GetCountForHandling(car)) / kLevelsPerBar,
            startFillAmount + static_cast<float>(PlayerPref::GetCountForSpeed(car)) / kLevelsPerBar,
            startFillAmount + static_cast<float>(PlayerPref::GetCountForFlyTimer(car)) / kLevelsPerBar);
}

}  // namespace game
