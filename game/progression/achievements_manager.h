#pragma once
// Keeps the achievements and their tier rules: actions counted toward the working tier, a reached tier
// waiting to be claimed, claims paying out, successive tiers counting on from the last. One per run; it
// survives scene loads.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/progression/achievement_types.h"

namespace game {

class AchievementsManager : public engine::Component {
 public:
  using AchievementEvent = engine::Event<AchievementName, int, AchievementRewardType>;

  inline static AchievementsManager* Instance = nullptr;

  AchievementEvent OnAchievementCompleted;
  AchievementEvent OnAchievementClaimed;
  std::vector<AchievementObject> Achievements;
  // Some tier has become claimable since the panel was last shown: the panel may open by itself.
  bool AutoActive = false;

  void Awake() override;
  void OnDestroy() override;

  void OnAchievementActionDone(AchievementName achievement);
  // Starts a fully claimed achievement's last tier over.
  void OnAchievementActionReset(AchievementName achievement);
  void ClaimAchievement(const AchievementDataModel& achivement);
  // The working tier of the achievement `achievement` belongs to; null when there is no such achievement.
  const AchievementDataModel* GetUpdatedAchivement(const AchievementDataModel& achievement) const;

  const AchievementObject* Find(AchievementName name) const;

 private:
  engine::ListenerId payout_ = 0;
};

}  // namespace game
