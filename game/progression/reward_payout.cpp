/*
 * Pays coins into the wallet; CanPayReward is also the content reader's test, so both agree on
 * which kinds can be paid.
 */
#include "game/progression/reward_payout.h"

#include <string>

#include "engine/core/log.h"
#include "game/race_ui/cash_manager.h"

namespace game {

bool CanPayReward(AchievementRewardType type) { return type == AchievementRewardType::Coins; }

void PayReward(AchievementRewardType type, int amount) {
  if (!CanPayReward(type)) {
    engine::Logger::LogWarning("no way to pay a reward of " + std::string(ToString(type)));
    return;
  }
  CashManager::Instance()->AddCash(amount);
}

}  // namespace game
