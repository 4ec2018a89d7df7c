#pragma once
// Where a claimed achievement or a finished mission pays: coins go to the wallet (saturating, as every
// credit does). The game has no gems or energy to pay; content offering them is refused when read.
#include "game/progression/achievement_types.h"

namespace game {

// True when the game can pay rewards of `type`.
bool CanPayReward(AchievementRewardType type);
void PayReward(AchievementRewardType type, int amount);

}  // namespace game
