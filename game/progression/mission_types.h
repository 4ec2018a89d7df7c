#pragma once
// The missions' data: a mission asks for a number of one kind of play action within its day, a set is
// the missions offered on one day.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/achievement_types.h"

namespace game {

enum class Mission { Mission1 = 0, Mission2 = 1, Mission3 = 2, Mission4 = 3, Mission5 = 4, Mission6 = 5 };

inline constexpr std::array<std::string_view, 6> kMissionNames{"Mission1", "Mission2", "Mission3",
                                                               "Mission4", "Mission5", "Mission6"};

std::string_view ToString(Mission mission);
std::optional<Mission> ParseMission(std::string_view name);

struct MissionScriptableObject {
  std::string headingText;
  Mission mission = Mission::Mission1;
  // The play action counted, how many the mission asks for, and the coins it pays.
  AchievementName goal = AchievementName::CompleteLevel;
  int goalCount = 1;
  int rewardAmount = 0;
};

// One day's missions; the first three are offered.
struct MissionStruct {
  std::vector<MissionScriptableObject> missionScriptableObjects;
};

}  // namespace game
