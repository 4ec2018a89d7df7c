#pragma once
// The one call gameplay makes when the player does something the achievements and missions count: a
// finished race, a take-off, a push into a computer car, an obstacle hit, a win, a speed upgrade.
#include "game/progression/achievement_types.h"

namespace game {

// Counts the action for its achievement and for the day's missions that ask for it; either manager may
// be absent.
void CountPlayAction(AchievementName action);

}  // namespace game
