#pragma once
// The achievements' data: what an achievement counts, its tiers with their rewards, and the state of a
// tier as stored.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/play_actions.h"

namespace game {

enum class AchievementRewardType { Coins = 0, Gems = 1, Energy = 2 };
enum class AchievementState { None = 0, Claimable = 1, Claimed = 2 };

inline constexpr std::array<std::string_view, 6> kAchievementNames{"CompleteLevel", "FlyCount",       "HitAiCars",
                                                                   "HitObstacles",  "ClearRaceFirst", "UpgradeSpeed"};
inline constexpr std::array<std::string_view, 3> kRewardTypeNames{"Coins", "Gems", "Energy"};

std::string_view ToString(AchievementName name);
std::string_view ToString(AchievementRewardType type);
std::optional<AchievementName> ParseAchievementName(std::string_view name);
std::optional<AchievementRewardType> ParseRewardType(std::string_view name);

// One tier: a count of actions to reach and its reward. State and progress live in the stored settings
// under `AchievementPref()`.
struct AchievementDataModel {
  std::string Title;
  std::string Description;
  int RewardAmount = 0;
  int CompletionCount = 1;
  bool IncludeCountOfPredecessor = false;
  AchievementRewardType RewardType = AchievementRewardType::Coins;
  AchievementName NameOfAchievement = AchievementName::CompleteLevel;

  // "CompleteLevel_10"
  std::string AchievementPref() const;
  AchievementState State() const;
  void SetState(AchievementState state) const;
  int CurrentAchievementProgress() const;
  void SetCurrentAchievementProgress(int amount) const;
};

// One achievement: its tiers in order.
struct AchievementObject {
  AchievementName NameOfAchievement = AchievementName::CompleteLevel;
  std::vector<AchievementDataModel> Achievements;

  // The first tier not yet claimed; the last tier once all are. Null without tiers.
  const AchievementDataModel* WorkableAchivement() const;
  bool isClaimable() const;
  bool isFullyCompleted() const;
};

}  // namespace game
