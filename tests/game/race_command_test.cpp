// The headless race command as a player runs it: the built executable, its JSON line and exit code,
// and the stored settings it leaves in its data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/race_ui/in_game_ui.h"
#include "support/racer_run.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using RaceRun = test_support::RacerRun;

RaceRun Race(const std::string& arguments) { return test_support::RunRacer("race " + arguments); }

std::string In(const test_support::TempDir& dir) { return " --data-dir " + dir.path().string(); }

TEST(RaceCommandTest, TheSameSeedRunsTheSameRace) {
  test_support::TempDir first, second;
  const std::string race = "--level 3 --seed 11 --autopilot weave --max-race-seconds 40 --json";
  const RaceRun a = Race(race + In(first));
  const RaceRun b = Race(race + In(second));
  ASSERT_EQ(a.exitCode, 0) << a.out;
  ASSERT_TRUE(a.json.is_object()) << a.out;
  EXPECT_EQ(a.json, b.json);
  EXPECT_EQ(a.json["level"], 3);
  EXPECT_EQ(a.json["poseHash"].get<std::string>().size(), 16u);
  EXPECT_GE(a.json["cars"].get<int>(), 2);
  // The autopilot's tap on the start button went through: the race ran.
  EXPECT_GT(a.json["raceSeconds"].get<double>(), 0.0);
  EXPECT_LE(a.json["raceSeconds"].get<double>(), 40.0 + 3.0);
  // Each car counts for the time it was in the race: the player's car all along, no car for longer.
  const double raceSeconds = a.json["raceSeconds"].get<double>();
  const double carSeconds = a.json["carSeconds"].get<double>();
  EXPECT_GE(carSeconds, raceSeconds - 0.001);
  EXPECT_LE(carSeconds, a.json["cars"].get<int>() * raceSeconds + 0.001);
}

TEST(RaceCommandTest, RewardsOfTwoRacesGoIntoOneWallet) {
  test_support::TempDir dir;
  const RaceRun first = Race("--level 1 --seed 5 --json" + In(dir));
  const RaceRun second = Race("--level 1 --seed 6 --autopilot crash --max-race-seconds 120 --json" + In(dir));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_EQ(second.exitCode, 0) << second.out;
  // A new player starts with 100.
  EXPECT_EQ(first.json["cash"].get<int>(), 100 + first.json["reward"].get<int>());
  EXPECT_EQ(second.json["cash"].get<int>(), first.json["cash"].get<int>() + second.json["reward"].get<int>());
}

// Whatever the autopilot does, the result agrees with the race's rules.
TEST(RaceCommandTest, EveryOutcomePaysAndAdvancesByTheRules) {
  for (const char* autopilot : {"idle", "weave", "fly", "crash"}) {
    SCOPED_TRACE(autopilot);
    test_support::TempDir dir;
    const RaceRun run =
        Race(std::string("--level 2 --seed 3 --max-race-seconds 150 --json --autopilot ") + autopilot + In(dir));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string outcome = run.json["outcome"];
    const int reward = run.json["reward"];
    const int full = InGameUI::CalculateReward(100, 1, 10, 1.2f);
    EXPECT_EQ(run.json["levelNumber"], outcome == "completed" ? 2 : 1);
    if (outcome == "completed") {
      EXPECT_EQ(reward, full);
      EXPECT_GE(run.json["position"].get<int>(), 1);
    } else if (outcome == "crashed") {
      EXPECT_LE(reward, full);
    } else if (outcome == "late") {
      EXPECT_EQ(reward, full / 2);
    } else {
      EXPECT_EQ(outcome, "unfinished");
      EXPECT_EQ(reward, 0);
    }
    EXPECT_EQ(run.json["cash"].get<int>(), 100 + reward);
  }
}

// Drags well within the slide never throw the car off it, on premade and generated slides alike.
TEST(RaceCommandTest, AWeavingPlayerReachesTheGoalPool) {
  for (const char* level : {"1", "6", "23", "40"}) {
    SCOPED_TRACE(level);
    test_support::TempDir dir;
    const RaceRun run =
        Race(std::string("--level ") + level + " --seed 7 --autopilot weave --max-race-seconds 300 --json" + In(dir));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.json["outcome"], "completed");
  }
}

TEST(RaceCommandTest, WithoutALevelTheStoredOneIsPlayed) {
  test_support::TempDir dir;
  const RaceRun first = Race("--level 1 --seed 2 --json" + In(dir));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const RaceRun next = Race("--seed 2 --max-race-seconds 5 --json" + In(dir));
  ASSERT_EQ(next.exitCode, 0) << next.out;
  EXPECT_EQ(next.json["level"].get<int>(), first.json["levelNumber"].get<int>() + 1);
  EXPECT_EQ(next.json["outcome"], "unfinished");
}

TEST(RaceCommandTest, BadArgumentsExitWithTwo) {
  test_support::TempDir dir;
  for (const char* arguments : {"--level 0", "--level 101", "--level one", "--autopilot sideways",
                                "--max-race-seconds 0", "--max-race-seconds -5", "--seed -1", "--lap 3"}) {
    SCOPED_TRACE(arguments);
    const RaceRun run = Race(std::string(arguments) + In(dir));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(RaceCommandTest, TheSummaryNamesTheOutcome) {
  test_support::TempDir dir;
  const RaceRun run = Race("--level 1 --max-race-seconds 5" + In(dir));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("level 1: unfinished"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("pose hash"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace game
