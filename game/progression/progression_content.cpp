/*
 * Turns the achievements and missions JSON into the lists the managers work from. Readers for
 * single entries return nothing when an entry cannot be used, and the list readers drop it and go
 * on, so one pass can report many faults. Missions are read first into a table, and sets then
 * refer to them by name. The Load functions only open the document and hand its root to the
 * matching Read function.
 */
#include "game/progression/progression_content.h"

#include <algorithm>
#include <string>

#include "game/progression/missions_manager.h"
#include "game/progression/reward_payout.h"

namespace game {

using engine::JsonNode;

namespace {

// Upper limits for counts and rewards; the lower limit is 1 where they are read.
constexpr int kMostActions = 1'000'000;
constexpr int kMostReward = 1'000'000;
constexpr size_t kMostTiers = 20;
constexpr size_t kMostSets = 30;
// There are six Mission values and a set may not repeat one, so a valid set cannot be longer.
constexpr size_t kMostMissionsInSet = 6;
constexpr size_t kMaxText = 200;

// Returns an empty string when there is no usable text, which is what callers test for.
std::string ReadText(const JsonNode& entry, std::string_view key) {
  std::string text = entry.Required<std::string>(key, "");
  if (text.empty()) {
    // Looked up as optional, so the empty-text report is made only for a member that is present.
    if (auto member = entry.Member(key, false)) member->Report("must not be empty");
  } else if (text.size() > kMaxText) {
    entry.Member(key, true)->Report("at most " + std::to_string(kMaxText) + " characters");
    text.resize(kMaxText);
  }
  return text;
}

// Only ever clears ok, so a fault found earlier in the same achievement is not forgotten.
AchievementRewardType ReadRewardType(const JsonNode& entry, bool& ok) {
  const AchievementRewardType type = entry.RequiredKind("rewardType", ParseRewardType, AchievementRewardType::Coins);
  // Refused while reading, because PayReward would merely log a warning after the player had
  // already claimed the tier.
  if (!CanPayReward(type)) {
    entry.Member("rewardType", true)->Report("the game cannot pay " + std::string(ToString(type)) + "; only Coins");
    ok = false;
  }
  return type;
}

// Goes on reading after a fault so that the rest of the entry is checked too; ok remembers that
// the result must be thrown away.
std::optional<AchievementObject> ReadAchievement(const JsonNode& entry) {
  if (!entry.IsObject()) return std::nullopt;
  entry.RejectUnknownMembers({"name", "tiers"});
  const std::optional<std::string> nameText =
      entry.Member("name", true) ? entry.Member("name", true)->Get<std::string>() : std::nullopt;
  const std::optional<AchievementName> name = nameText ? ParseAchievementName(*nameText) : std::nullopt;
  if (nameText && !name) entry.Member("name", true)->Report("unknown kind \"" + *nameText + "\"");
  AchievementObject achievement;
  // The fallback name is a placeholder: without a parsed name ok is false, and the achievement is
  // not returned.
  achievement.NameOfAchievement = name.value_or(AchievementName::CompleteLevel);
  bool ok = name.has_value();
  const std::optional<JsonNode> tiers = entry.Member("tiers", true);
  if (!tiers) return std::nullopt;
  for (const JsonNode& tierNode : tiers->ElementsAtMost(kMostTiers, "tiers")) {
    if (!tierNode.IsObject()) {
      ok = false;
      continue;
    }
    tierNode.RejectUnknownMembers({"title", "description", "count", "reward", "rewardType"});
    AchievementDataModel tier;
    tier.NameOfAchievement = achievement.NameOfAchievement;
    tier.Title = ReadText(tierNode, "title");
    tier.Description = ReadText(tierNode, "description");
    const std::optional<JsonNode> count = tierNode.Member("count", true);
    // Both are at least 1, so 0 stands for missing or out of range (already reported).
    const int counted = count ? count->GetWithin(1, kMostActions).value_or(0) : 0;
    const std::optional<JsonNode> reward = tierNode.Member("reward", true);
    const int paid = reward ? reward->GetWithin(1, kMostReward).value_or(0) : 0;
    tier.RewardType = ReadRewardType(tierNode, ok);
    // Tested only after the tier's members have all been read, so several faults in one tier are
    // reported together.
    if (counted == 0 || paid == 0 || tier.Title.empty() || tier.Description.empty()) {
      ok = false;
      continue;
    }
    // Tiers count on from one another, and each is stored under its count.
    if (!achievement.Achievements.empty() && counted <= achievement.Achievements.back().CompletionCount) {
      // Dereferencing count is valid here, since a non-zero counted came from it.
      count->Report("must be larger than the tier before (" +
                    std::to_string(achievement.Achievements.back().CompletionCount) + ")");
      ok = false;
      continue;
    }
    tier.CompletionCount = counted;
    tier.RewardAmount = paid;
    achievement.Achievements.push_back(std::move(tier));
  }
  // Also reached when tiers were listed but none was accepted.
  if (achievement.Achievements.empty()) {
    tiers->Report("an achievement needs at least one tier");
    ok = false;
  }
  // One faulty tier drops the whole achievement, so players never get a ladder with a step
  // missing.
  if (!ok) return std::nullopt;
  return achievement;
}

// Holds the members as optionals and fills the mission only once they are all known to be present,
// so no default slips in for a faulty one.
std::optional<MissionScriptableObject> ReadMission(const JsonNode& entry) {
  if (!entry.IsObject()) return std::nullopt;
  entry.RejectUnknownMembers({"mission", "heading", "goal", "count", "reward"});
  MissionScriptableObject mission;
  const std::optional<JsonNode> key = entry.Member("mission", true);
  const std::optional<std::string> keyText = key ? key->Get<std::string>() : std::nullopt;
  const std::optional<Mission> parsed = keyText ? ParseMission(*keyText) : std::nullopt;
  // Reported only when there was a text to parse; a missing mission name is not called an unknown
  // kind.
  if (keyText && !parsed) key->Report("unknown kind \"" + *keyText + "\"");
  const std::optional<JsonNode> goal = entry.Member("goal", true);
  const std::optional<std::string> goalText = goal ? goal->Get<std::string>() : std::nullopt;
  const std::optional<AchievementName> action = goalText ? ParseAchievementName(*goalText) : std::nullopt;
  if (goalText && !action) goal->Report("unknown kind \"" + *goalText + "\"");
  mission.headingText = ReadText(entry, "heading");
  const std::optional<JsonNode> count = entry.Member("count", true);
  const std::optional<int> counted = count ? count->GetWithin(1, kMostActions) : std::nullopt;
  const std::optional<JsonNode> reward = entry.Member("reward", true);
  const std::optional<int> paid = reward ? reward->GetWithin(1, kMostReward) : std::nullopt;
  if (!parsed || !action || !counted || !paid || mission.headingText.empty()) return std::nullopt;
  mission.mission = *parsed;
  mission.goal = *action;
  mission.goalCount = *counted;
  mission.rewardAmount = *paid;
  return mission;
}

}  // namespace

std::vector<AchievementObject> ReadAchievements(const JsonNode& root) {
  std::vector<AchievementObject> achievements;
  if (!root.IsObject()) return achievements;
  root.RejectUnknownMembers({"achievements"});
  for (const JsonNode& entry : root.RequiredArray("achievements")) {
    std::optional<AchievementObject> achievement = ReadAchievement(entry);
    if (!achievement) continue;
    // The first entry of a name wins. AchievementsManager::Find stops at the first match, so a
    // second one could not be reached.
    const bool twice = std::any_of(achievements.begin(), achievements.end(), [&](const AchievementObject& known) {
      return known.NameOfAchievement == achievement->NameOfAchievement;
    });
    if (twice) {
      entry.Report("achievement \"" + std::string(ToString(achievement->NameOfAchievement)) + "\" is listed twice");
      continue;
    }
    achievements.push_back(std::move(*achievement));
  }
  if (achievements.empty()) root.Report("no achievement to offer");
  return achievements;
}

// Gives an empty list when the reader yields no document.
std::vector<AchievementObject> LoadAchievements(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  return document ? ReadAchievements(reader.Root(*document)) : std::vector<AchievementObject>{};
}

std::vector<MissionStruct> ReadMissionSets(const JsonNode& root) {
  std::vector<MissionStruct> sets;
  if (!root.IsObject()) return sets;
  root.RejectUnknownMembers({"missions", "sets"});
  std::vector<MissionScriptableObject> missions;
  // The table is completed before any set is read, because sets name missions that may stand
  // anywhere in it.
  for (const JsonNode& entry : root.RequiredArray("missions")) {
    std::optional<MissionScriptableObject> mission = ReadMission(entry);
    if (!mission) continue;
    const bool twice = std::any_of(missions.begin(), missions.end(), [&](const MissionScriptableObject& known) {
      return known.mission == mission->mission;
    });
    if (twice) {
      entry.Report("mission \"" + std::string(ToString(mission->mission)) + "\" is listed twice");
      continue;
    }
    missions.push_back(std::move(*mission));
  }
  const std::optional<JsonNode> setsNode = root.Member("sets", true);
  if (!setsNode) return sets;
  for (const JsonNode& setNode : setsNode->ElementsAtMost(kMostSets, "sets")) {
    MissionStruct set;
    bool ok = true;
    for (const JsonNode& name : setNode.ElementsAtMost(kMostMissionsInSet, "missions in a set")) {
      const std::optional<std::string> text = name.Get<std::string>();
      if (!text) {
        ok = false;
        continue;
      }
      // Searches only the accepted missions, so a set naming a mission that was dropped as faulty
      // is dropped as well.
      const auto found = std::find_if(missions.begin(), missions.end(), [&](const MissionScriptableObject& known) {
        return ToString(known.mission) == *text;
      });
      if (found == missions.end()) {
        name.Report("no mission \"" + *text + "\" in \"missions\"");
        ok = false;
        continue;
      }
      // Progress is stored per mission, so two rows for the same one would share a single count.
      const bool twice =
          std::any_of(set.missionScriptableObjects.begin(), set.missionScriptableObjects.end(),
                      [&](const MissionScriptableObject& known) { return known.mission == found->mission; });
      if (twice) {
        name.Report("mission \"" + *text + "\" is in this set twice");
        ok = false;
        continue;
      }
      // The set takes its own copy, so several sets may offer the same mission and the local table
      // can go away.
      set.missionScriptableObjects.push_back(*found);
    }
    // Checked only for a set without other faults, to avoid a misleading second report. Four names
    // with one unknown leave three missions, yet the set is still dropped because ok is false.
    if (ok && set.missionScriptableObjects.size() < MissionsManager::kShownMissions) {
      setNode.Report("a set needs at least " + std::to_string(MissionsManager::kShownMissions) + " missions");
      ok = false;
    }
    if (ok) sets.push_back(std::move(set));
  }
  if (sets.empty()) setsNode->Report("no mission set to offer");
  return sets;
}

std::vector<MissionStruct> LoadMissionSets(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  return document ? ReadMissionSets(reader.Root(*document)) : std::vector<MissionStruct>{};
}

}  // namespace game
