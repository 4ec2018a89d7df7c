// content/achievements.json and content/missions.json: the shipped files and the faults their reader
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/json_reader.h"
#include "game/progression/progression_content.h"

namespace game {
namespace {

// Turns the reader's errors into the texts the tests compare; an empty list means the file was
// read without fault.
std::vector<std::string> Problems(const engine::JsonReader& reader) {
  std::vector<std::string> lines;
  for (const engine::ContentError& error : reader.errors()) lines.push_back(error.ToString());
  return lines;
}

TEST(ProgressionContentTest, TheShippedFilesOfferSixTieredAchievementsAndThreeDaysOfMissions) {
  engine::JsonReader achievementsReader{std::string(kAchievementsFile)};
  // Reads the file from the content folder on disk, while the reader carries the name that its
  // error messages begin with.
  const std::vector<AchievementObject> achievements =
      LoadAchievements(std::filesystem::path(SLIDE_CONTENT_DIR) / "achievements.json", achievementsReader);
  EXPECT_EQ(Problems(achievementsReader), std::vector<std::string>{});
  EXPECT_EQ(achievements.size(), 6u);
  // The file gives the name once per achievement and not per tier, so this also checks that the
  // reader copied it into each tier.
  for (const AchievementObject& achievement : achievements) {
    EXPECT_GE(achievement.Achievements.size(), 3u) << ToString(achievement.NameOfAchievement);
    for (const AchievementDataModel& tier : achievement.Achievements) {
      EXPECT_EQ(tier.NameOfAchievement, achievement.NameOfAchievement);
      EXPECT_EQ(tier.RewardType, AchievementRewardType::Coins);
    }
  }
  engine::JsonReader missionsReader{std::string(kMissionsFile)};
  const std::vector<MissionStruct> sets =
      LoadMissionSets(std::filesystem::path(SLIDE_CONTENT_DIR) / "missions.json", missionsReader);
  EXPECT_EQ(Problems(missionsReader), std::vector<std::string>{});
  EXPECT_GE(sets.size(), 3u);
  // Three is also the least the reader accepts: a shorter set is refused, as the mission faults
  // below show.
  for (const MissionStruct& set : sets) EXPECT_GE(set.missionScriptableObjects.size(), 3u);
}

struct Fault {
  const char* what;
  const char* json;
  const char* problem;
};

TEST(ProgressionContentTest, AchievementFaultsAreNamedByTheirPath) {
  // A valid tier, used where the fault lies elsewhere: in the name, in the tier after it or in the
  // repeated achievement.
  const char* tier = R"({"title": "T", "description": "D", "count": 10, "reward": 100, "rewardType": "Coins"})";
  // Wraps the given tiers in a document with one achievement. The tiers are pasted in as text, so
  // the argument may hold one tier, several separated by commas, or none at all.
  auto one = [&](const std::string& name, const std::string& tiers) {
    return R"({"achievements": [{"name": ")" + name + R"(", "tiers": [)" + tiers + "]}]}";
  };
  // This tier and the next two are well formed and each has one fault: a reward type the game does
  // not pay, a count of 5 that is too small only when it follows the tier of 10, and a count of 0
  // below the allowed range.
  const std::string gems = R"({"title": "T", "description": "D", "count": 10, "reward": 5, "rewardType": "Gems"})";
  const std::string smaller = R"({"title": "T", "description": "D", "count": 5, "reward": 5, "rewardType": "Coins"})";
  const std::string zero = R"({"title": "T", "description": "D", "count": 0, "reward": 5, "rewardType": "Coins"})";
  const std::string twice = R"({"achievements": [{"name": "FlyCount", "tiers": [)" + std::string(tier) +
                            R"(]}, {"name": "FlyCount", "tiers": [)" + tier + "]}]}";
  // Each case pairs a document with the exact message expected. The path counts from zero, so a
  // tier of 5 after one of 10 is reported at tiers[1].count, the later tier being the one at
  // fault.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {one("Jump", tier), "content/achievements.json: achievements[0].name: unknown kind \"Jump\""},
      {one("FlyCount", gems),
       "content/achievements.json: achievements[0].tiers[0].rewardType: the game cannot pay Gems; only Coins"},
      {one("FlyCount", std::string(tier) + ", " + smaller),
       "content/achievements.json: achievements[0].tiers[1].count: must be larger than the tier before (10)"},
      {one("FlyCount", zero),
       "content/achievements.json: achievements[0].tiers[0].count: must lie within 1..1000000, found 0"},
      {one("FlyCount", ""), "content/achievements.json: achievements[0].tiers: an achievement needs at least one tier"},
      {twice, "content/achievements.json: achievements[1]: achievement \"FlyCount\" is listed twice"},
  };
  for (const auto& [json, problem] : cases) {
    engine::JsonReader reader{std::string(kAchievementsFile)};
    // Parsing covers only the JSON syntax, which must succeed here; the faults under test are
    // found by ReadAchievements, which reports them through the same reader.
    const std::optional<nlohmann::json> document = reader.Parse(json);
    ASSERT_TRUE(document) << json;
    const std::vector<AchievementObject> read = ReadAchievements(reader.Root(*document));
    const std::vector<std::string> problems = Problems(reader);
    // This has to be an assert, because the failure message further down takes the first problem
    // from the list.
    ASSERT_FALSE(problems.empty()) << json;
    // The expected message only has to be among the problems, so a document may raise others as
    // well.
    EXPECT_NE(std::find(problems.begin(), problems.end(), problem), problems.end())
        << json << "\nsaid: " << problems.front();
    // A faulty achievement is left out; the good one of the pair stays.
    EXPECT_LE(read.size(), 1u);
  }
}

TEST(ProgressionContentTest, MissionFaultsAreNamedByTheirPath) {
  // A fragment without its outer braces, so that each case can add its own sets to the same three
  // valid missions.
  const std::string missions = R"("missions": [
      {"mission": "Mission1", "heading": "Finish 3 races", "goal": "CompleteLevel", "count": 3, "reward": 150},
      {"mission": "Mission2", "heading": "Fly 10 times", "goal": "FlyCount", "count": 10, "reward": 120},
      {"mission": "Mission3", "heading": "Win a race", "goal": "ClearRaceFirst", "count": 1, "reward": 200}])";
  // In a path such as sets[0][2] the first index is the set and the second the place within it.
  // The last case has two flaws, an unknown goal and no sets, and looks for the message about the
  // goal.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{" + missions + R"(, "sets": [["Mission1", "Mission2"]]})",
       "content/missions.json: sets[0]: a set needs at least 3 missions"},
      {"{" + missions + R"(, "sets": [["Mission1", "Mission2", "Mission7"]]})",
       "content/missions.json: sets[0][2]: no mission \"Mission7\" in \"missions\""},
      {"{" + missions + R"(, "sets": [["Mission1", "Mission2", "Mission1"]]})",
       "content/missions.json: sets[0][2]: mission \"Mission1\" is in this set twice"},
      {"{" + missions + R"(, "sets": []})", "content/missions.json: sets: no mission set to offer"},
      {R"({"missions": [{"mission": "Mission1", "heading": "Jump", "goal": "Jump", "count": 1, "reward": 1}], "sets": []})",
       "content/missions.json: missions[0].goal: unknown kind \"Jump\""},
  };
  for (const auto& [json, problem] : cases) {
    engine::JsonReader reader{std::string(kMissionsFile)};
    const std::optional<nlohmann::json> document = reader.Parse(json);
    ASSERT_TRUE(document) << json;
    // No set may come back: each case either has a single set, which is faulty and must be dropped
    // whole, or has none.
    EXPECT_TRUE(ReadMissionSets(reader.Root(*document)).empty()) << json;
    const std::vector<std::string> problems = Problems(reader);
    ASSERT_FALSE(problems.empty()) << json;
    EXPECT_NE(std::find(problems.begin(), problems.end(), problem), problems.end())
        << json << "\nsaid: " << problems.front();
  }
}

}  // namespace
}  // namespace game
