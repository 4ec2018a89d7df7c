/*
 * Hides the whole set on enabling, then rolls once for the set and once per hurdle, so nothing
 * shown last time lingers after a failed roll.
 */
#include "game/vehicle/hurdles.h"

#include "engine/core/random.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

// From this saved level number on, a set is more likely to show.
constexpr int kHarderHurdlesAfterLevel = 10;

int RollPercent() { return engine::Random::Range(1, 100); }

}  // namespace

void Hurdles::OnEnable() {
  DisableAll();
  const int roll = RollPercent();
  if (PlayerPref::LevelNumber() > kHarderHurdlesAfterLevel) IncreaseChanceOfGlobalHurdle();
  if (roll >= chanceOfGlobalHurdle) return;
  for (engine::GameObject* hurdle : hurdles) {
    if (hurdle && RollPercent() < chanceOfLocalHurdle) hurdle->SetActive(true);
  }
}

void Hurdles::DisableAll() {
  for (engine::GameObject* hurdle : hurdles) {
    if (hurdle) hurdle->SetActive(false);
  }
}

// Adds half, in whole numbers: 80 becomes 120, which a percent roll can't reach, so the set shows.
void Hurdles::IncreaseChanceOfGlobalHurdle() { chanceOfGlobalHurdle += chanceOfGlobalHurdle / 2; }

}  // namespace game
