/*
 * Keeps tier progress and state in PlayerPrefs as two integers, under the tier's key with a suffix
 * for each. Utils holds no copy of them, so reads go to the store. The panel's first-launch flag
 * has a key of its own.
 */
#include "game/progression/utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/player_prefs.h"

namespace game {
namespace {

constexpr const char* kFirstTimeLaunchKey = "Achievement_FirstTimeLaunch";

}  // namespace

// Created on the first call and kept for the rest of the run.
Utils& Utils::Instance() {
  if (!_instance) _instance = std::make_unique<Utils>();
  return *_instance;
}

bool Utils::Achievement_FirstTimeLaunch() { return engine::PlayerPrefs::GetInt(kFirstTimeLaunchKey, 0) == 1; }
void Utils::SetAchievement_FirstTimeLaunch(bool opened) {
  engine::PlayerPrefs::SetInt(kFirstTimeLaunchKey, opened ? 1 : 0);
}

void Utils::IncrementAchivementCount(const std::string& achievement) { IncrementAchivementCount(achievement, 1); }

void Utils::IncrementAchivementCount(const std::string& achievement, int Increment) {
  // Added in 64 bits, so a full counter stays at the largest int instead of overflowing, and 3
  // plus -5 stops at 0.
  const int64_t sum = int64_t{GetAchivementProgress(achievement)} + Increment;
  SetAchivementProgress(achievement, static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

int Utils::GetAchivementProgress(const std::string& achievement) const {
  return engine::PlayerPrefs::GetInt(achievement + "_Progress", 0);
}

// Stores the amount as given; only the increment path limits it.
void Utils::SetAchivementProgress(const std::string& achievement, int amount) {
  engine::PlayerPrefs::SetInt(achievement + "_Progress", amount);
}

// The enum's number is what gets saved, so renumbering AchievementState would change the meaning
// of existing saves.
void Utils::SetAchievementState(const std::string& achievement, AchievementState State) {
  engine::PlayerPrefs::SetInt(achievement + "_State", static_cast<int>(State));
}

AchievementState Utils::GetAchievementState(const std::string& achievement) const {
  const int stored = engine::PlayerPrefs::GetInt(achievement + "_State", 0);
  // A value no state has (an edited store) reads as in progress, so the tier can still be earned.
  return stored == 1 || stored == 2 ? static_cast<AchievementState>(stored) : AchievementState::None;
}

}  // namespace game
