#pragma once
// The one call gameplay makes when the player does something the achievements and missions count: a
// finished race, a take-off, a push into a computer car, an obstacle hit, a win, a speed upgrade.

namespace game {

// What an achievement counts.
enum class AchievementName {
  CompleteLevel = 0,
  FlyCount = 1,
  HitAiCars = 2,
  HitObstacles = 3,
  ClearRaceFirst = 4,
  UpgradeSpeed = 5
};

// Counts the action for its achievement and for the day's missions that ask for it; either manager may
// be absent. Defined with them in game/progression.
void CountPlayAction(AchievementName action);

}  // namespace game
