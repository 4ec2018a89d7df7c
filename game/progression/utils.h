#pragma once
// Storage of the achievements' tiers: progress and state under the tier's key, and whether the panel
// has opened by itself yet.
#include <memory>
#include <string>

#include "game/progression/achievement_types.h"

namespace game {

class Utils {
 public:
  static Utils& Instance();

  // True once the panel has been opened automatically.
  static bool Achievement_FirstTimeLaunch();
  static void SetAchievement_FirstTimeLaunch(bool opened);

  void IncrementAchivementCount(const std::string& achievement);
  void IncrementAchivementCount(const std::string& achievement, int Increment);
  int GetAchivementProgress(const std::string& achievement) const;
  void SetAchivementProgress(const std::string& achievement, int amount);
  void SetAchievementState(const std::string& achievement, AchievementState State);
  AchievementState GetAchievementState(const std::string& achievement) const;

 private:
  inline static std::unique_ptr<Utils> _instance;
};

}  // namespace game
