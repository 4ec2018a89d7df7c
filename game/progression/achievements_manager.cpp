/*
 * Moves achievement tiers from None through Claimable to Claimed. A play action raises the working
 * tier's count, and reaching CompletionCount makes the tier claimable and raises
 * OnAchievementCompleted. ClaimAchievement marks it claimed and raises OnAchievementClaimed, whose
 * listener, added in Awake, pays the reward, so Awake has to run before the first claim.
 */
#include "game/progression/achievements_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/progression/reward_payout.h"
#include "game/progression/utils.h"

namespace game {

void AchievementsManager::Awake() {
  // A second manager, such as one from a reloaded scene, gives way before it subscribes, so a
  // claim is not paid twice.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Claims and GetUpdatedAchivement find the owner through the tier's own name, so it must match
  // the achievement's.
  for (AchievementObject& achievement : Achievements) {
    for (AchievementDataModel& tier : achievement.Achievements) tier.NameOfAchievement = achievement.NameOfAchievement;
  }
  payout_ = OnAchievementClaimed.AddListener(
      [](AchievementName, int amount, AchievementRewardType type) { PayReward(type, amount); });
}

void AchievementsManager::OnDestroy() {
  OnAchievementClaimed.RemoveListener(payout_);
  // A discarded duplicate must not clear the pointer to the surviving manager.
  if (Instance == this) Instance = nullptr;
}

const AchievementObject* AchievementsManager::Find(AchievementName name) const {
  for (const AchievementObject& achievement : Achievements) {
    if (achievement.NameOfAchievement == name) return &achievement;
  }
  return nullptr;
}

void AchievementsManager::OnAchievementActionDone(AchievementName achievement) {
  const AchievementObject* owner = Find(achievement);
  const AchievementDataModel* tier = owner ? owner->WorkableAchivement() : nullptr;
  if (!tier) return;
  const AchievementState before = tier->State();
  // A tier waiting to be claimed takes no further actions; they are dropped, not saved for the
  // next tier.
  if (before != AchievementState::None) return;
  Utils::Instance().IncrementAchivementCount(tier->AchievementPref());
  // With a CompletionCount of 10, a count of 9 returns here and a count of 10 goes on.
  if (tier->CurrentAchievementProgress() < tier->CompletionCount) return;
  tier->SetState(AchievementState::Claimable);
  AutoActive = true;
  OnAchievementCompleted.Invoke(achievement, tier->RewardAmount, tier->RewardType);
}

void AchievementsManager::OnAchievementActionReset(AchievementName achievement) {
  const AchievementObject* owner = Find(achievement);
  const AchievementDataModel* tier = owner ? owner->WorkableAchivement() : nullptr;
  if (!tier || tier->State() != AchievementState::Claimed) return;
  tier->SetCurrentAchievementProgress(0);
  tier->SetState(AchievementState::None);
}

void AchievementsManager::ClaimAchievement(const AchievementDataModel& achivement) {
  if (achivement.State() != AchievementState::Claimable) return;
  // Set before the event, so a listener that claims the same tier again is turned away by the
  // check above.
  achivement.SetState(AchievementState::Claimed);
  OnAchievementClaimed.Invoke(achivement.NameOfAchievement, achivement.RewardAmount, achivement.RewardType);
  const AchievementDataModel* next = GetUpdatedAchivement(achivement);
  // After the last tier the lookup can return the tier just claimed; comparing keys keeps its
  // progress untouched.
  if (next && next->AchievementPref() != achivement.AchievementPref() && next->State() == AchievementState::None) {
    // Tiers count on from the one before: a tier of 25 after one of 10 starts at 10.
    next->SetCurrentAchievementProgress(achivement.CompletionCount);
  }
}

const AchievementDataModel* AchievementsManager::GetUpdatedAchivement(const AchievementDataModel& achievement) const {
  const AchievementObject* owner = Find(achievement.NameOfAchievement);
  return owner ? owner->WorkableAchivement() : nullptr;
}

}  // namespace game
