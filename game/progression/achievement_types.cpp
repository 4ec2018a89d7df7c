/*
 * Converts the achievement enums to and from their names and finds an achievement's current tier,
 * reading and writing each tier's state and progress in the settings through Utils rather than in
 * the structs.
 */
#include "game/progression/achievement_types.h"

#include <algorithm>

#include "engine/content/enum_names.h"
#include "game/progression/utils.h"

namespace game {

std::string_view ToString(AchievementName name) { return engine::EnumName(kAchievementNames, name); }
std::string_view ToString(AchievementRewardType type) { return engine::EnumName(kRewardTypeNames, type); }
std::optional<AchievementName> ParseAchievementName(std::string_view name) {
  return engine::ParseEnumName<AchievementName>(kAchievementNames, name);
}
std::optional<AchievementRewardType> ParseRewardType(std::string_view name) {
  return engine::ParseEnumName<AchievementRewardType>(kRewardTypeNames, name);
}

// The count is part of the key, so tiers of one achievement with different counts are kept apart;
// changing a tier's count moves it to another key.
std::string AchievementDataModel::AchievementPref() const {
  return std::string(ToString(NameOfAchievement)) + "_" + std::to_string(CompletionCount);
}

AchievementState AchievementDataModel::State() const {
  return Utils::Instance().GetAchievementState(AchievementPref());
}
// Const because only the settings change; each copy of the tier sees the new state.
void AchievementDataModel::SetState(AchievementState state) const {
  Utils::Instance().SetAchievementState(AchievementPref(), state);
}
int AchievementDataModel::CurrentAchievementProgress() const {
  return Utils::Instance().GetAchivementProgress(AchievementPref());
}
void AchievementDataModel::SetCurrentAchievementProgress(int amount) const {
  Utils::Instance().SetAchivementProgress(AchievementPref(), amount);
}

const AchievementDataModel* AchievementObject::WorkableAchivement() const {
  if (Achievements.empty()) return nullptr;
  for (const AchievementDataModel& tier : Achievements) {
    if (tier.State() != AchievementState::Claimed) return &tier;
  }
  return &Achievements.back();
}

// A claimable tier behind an unfinished one doesn't count: with the states Claimed, None,
// Claimable the working tier is the second.
bool AchievementObject::isClaimable() const {
  const AchievementDataModel* tier = WorkableAchivement();
  return tier && tier->State() == AchievementState::Claimable;
}

bool AchievementObject::isFullyCompleted() const {
  // all_of is true for an empty list, hence the extra test.
  return !Achievements.empty() &&
         std::all_of(Achievements.begin(), Achievements.end(),
                     [](const AchievementDataModel& tier) { return tier.State() == AchievementState::Claimed; });
}

}  // namespace game
