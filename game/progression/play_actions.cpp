/*
 * Passes one play action to the achievements and then to the missions, skipping either manager
 * while its Instance is null.
 */
#include "game/common/play_actions.h"

#include "game/progression/achievements_manager.h"
#include "game/progression/missions_manager.h"

namespace game {

void CountPlayAction(AchievementName action) {
  if (AchievementsManager* achievements = AchievementsManager::Instance) achievements->OnAchievementActionDone(action);
  if (MissionsManager* missions = MissionsManager::Instance) missions->OnPlayAction(action);
}

}  // namespace game
