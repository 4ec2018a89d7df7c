#include "game/track/default_roster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/track/levels_data.h"

namespace game {
namespace {

// From level number 3 on the spawner replaces speeds of 9 or less with 11 to 14, so those levels are
// authored above 9 and the first three stay slow.
constexpr int kFirstFastLevel = 3;

float RoundTo2Decimals(double value) { return static_cast<float>(std::round(value * 100.0) / 100.0); }

float CarSpeed(int level, int car) {
  const double base = level < kFirstFastLevel
                          ? 7.0 + 0.5 * level
                          : 9.5 + 4.5 * (level - kFirstFastLevel) / (LevelsData::kLevelCount - 1 - kFirstFastLevel);
  const double spread = 0.25 * (car % 3 - 1);
  const double lowest = level < kFirstFastLevel ? 7.0 : 9.25;
  return RoundTo2Decimals(std::clamp(base + spread, lowest, 14.0));
}

// Shares of smart and jumping drivers grow with progress (0 on the first level, 1 on the last); each car
// takes a well-spread rank so that a level's mix follows the shares.
TypeOfAI CarKind(double progress, int level, int car) {
  const double rank = std::fmod((car + 1) * 0.6180339887 + level * 0.1, 1.0);
  const double smartShare = std::clamp((progress - 0.3) / 0.7, 0.0, 1.0) * 0.6;
  const double jumpShare = std::min(std::clamp(progress / 0.3, 0.0, 1.0) * 0.6, 0.95 - smartShare);
  if (rank < smartShare) return TypeOfAI::smartAI;
  if (rank < smartShare + jumpShare) return car % 2 == 0 ? TypeOfAI::dynamicJumps : TypeOfAI::staticJumps;
  return TypeOfAI::wayPointOnly;
}

}  // namespace

AIData BuildDefaultRoster() {
  AIData roster;
  const int last = LevelsData::kLevelCount - 1;
  for (int level = 0; level <= last; ++level) {
    const double progress = static_cast<double>(level) / last;
    char name[16];
    std::snprintf(name, sizeof name, "Level_%02d", level + 1);
    AIData::Level& entry = roster.Levels.emplace_back();
    entry.levelName = name;
    const int cars = 2 + (AIData::kMaxCarsPerLevel - 2) * level / last;
    for (int car = 0; car < cars; ++car) {
      AIData::CarsData& data = entry.Carsdata.emplace_back();
      data.typeOfAI = CarKind(progress, level, car);
      data.speed = CarSpeed(level, car);
      // Budgets below 5 would be replaced by 8 to 14 jumps when the car is spawned.
      data.maxJumpCount = 5 + 7 * level / last;
      data.jumpDelay = RoundTo2Decimals(10.0 - progress);
    }
  }
  return roster;
}

}  // namespace game
