#pragma once
// The authored achievements and missions: content/achievements.json and content/missions.json.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/content/json_reader.h"
#include "game/progression/achievement_types.h"
#include "game/progression/mission_types.h"

namespace game {

inline constexpr std::string_view kAchievementsFile = "content/achievements.json";
inline constexpr std::string_view kMissionsFile = "content/missions.json";

struct ProgressionContent {
  std::vector<AchievementObject> achievements;
  std::vector<MissionStruct> missionSets;
};

// Each reports every fault with its JSON path; a faulty entry is left out.
std::vector<AchievementObject> ReadAchievements(const engine::JsonNode& root);
std::vector<AchievementObject> LoadAchievements(const std::filesystem::path& path, engine::JsonReader& reader);
std::vector<MissionStruct> ReadMissionSets(const engine::JsonNode& root);
std::vector<MissionStruct> LoadMissionSets(const std::filesystem::path& path, engine::JsonReader& reader);

}  // namespace game
