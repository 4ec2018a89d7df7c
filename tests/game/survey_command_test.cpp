// The survey command as its author runs it: the built executable racing a couple of levels, its JSON
// document and its table, checked against each other and against the race command's own race.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

// Short races on levels whose computer cars take shortcuts within the bound.
const std::string kSurvey = "survey --levels 32-33 --seed 2 --max-race-seconds 60";

using test_support::RacerRun;
using test_support::RunRacer;

int Sum(const nlohmann::json& rows, const char* key) {
  int sum = 0;
  for (const nlohmann::json& row : rows) sum += row[key].get<int>();
  return sum;
}

TEST(SurveyCommandTest, EveryLevelHasARowWhoseCountsAddUp) {
  const RacerRun run = RunRacer(kSurvey + " --jobs 2 --json");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_TRUE(run.json.is_object()) << run.out;
  const nlohmann::json& rows = run.json["levels"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["level"], 32);
  EXPECT_EQ(rows[1]["level"], 33);
  for (const nlohmann::json& row : rows) {
    SCOPED_TRACE(row.dump());
    const int attempts = row["attempts"], flights = row["flights"], airborne = row["airborne"];
    const int cameDown =
        row["landedOnSlide"].get<int>() + row["pool"].get<int>() + row["water"].get<int>() + row["ground"].get<int>();
    EXPECT_LE(flights, attempts);
    EXPECT_GE(airborne, 0);
    EXPECT_EQ(cameDown + airborne, flights);
    const bool won = row["outcome"] == "completed" && row["position"] == 1;
    EXPECT_EQ(row["beaten"].get<bool>(), !won);
  }
  const nlohmann::json& totals = run.json["totals"];
  EXPECT_EQ(totals["races"], 2);
  for (const char* key : {"attempts", "flights", "landedOnSlide", "pool", "water", "ground", "airborne"}) {
    EXPECT_EQ(totals[key].get<int>(), Sum(rows, key)) << key;
  }
  // Without a single shortcut the counts above would check nothing.
  EXPECT_GT(totals["attempts"].get<int>(), 0);
}

// Watching the drivers changes nothing: the surveyed race is the race command's race, car for car.
TEST(SurveyCommandTest, TheSurveyedRaceIsTheRaceCommandsRace) {
  const RacerRun survey = RunRacer(kSurvey + " --json");
  ASSERT_EQ(survey.exitCode, 0) << survey.out;
  ASSERT_TRUE(survey.json.is_object()) << survey.out;
  for (const nlohmann::json& row : survey.json["levels"]) {
    const int level = row["level"];
    SCOPED_TRACE(level);
    test_support::TempDir dir;
    const RacerRun race = RunRacer("--data-dir " + dir.path().string() + " race --level " + std::to_string(level) +
                                   " --seed 2 --max-race-seconds 60 --json");
    ASSERT_EQ(race.exitCode, 0) << race.out;
    EXPECT_EQ(row["poseHash"], race.json["poseHash"]);
    EXPECT_EQ(row["outcome"], race.json["outcome"]);
    EXPECT_EQ(row["position"], race.json["position"]);
    EXPECT_EQ(row["cars"], race.json["cars"]);
  }
}

TEST(SurveyCommandTest, TheTableHasAHeaderARowPerLevelAndTotals) {
  const RacerRun run = RunRacer(kSurvey);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.rfind("level  outcome", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n   32  "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n   33  "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 races, seed 2, autopilot idle"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("flights back on the slide"), std::string::npos) << run.out;
}

TEST(SurveyCommandTest, BadArgumentsExitWithTwo) {
  for (const char* arguments : {"--levels 0-3", "--levels 5-2", "--levels 99-101", "--levels five", "--levels 3-",
                                "--jobs 0", "--autopilot sideways", "--max-race-seconds 0"}) {
    SCOPED_TRACE(arguments);
    const RacerRun run = RunRacer(std::string("survey ") + arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace game
