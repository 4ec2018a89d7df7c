// The headless race command as a player runs it: the built executable, its JSON line and exit code,
// and the stored settings it leaves in its data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/data_dir_lock.h"
#include "game/race_ui/in_game_ui.h"
#include "support/racer_run.h"
#include "testkit/temp_dir.h"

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

// The first levels put a crashed car back on the slide; the time it lost makes its finish late.
TEST(RaceCommandTest, OnTheFirstLevelsACrashedCarIsPutBackAndFinishesLate) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    test_support::TempDir dir;
    const RaceRun run = Race("--level " + std::to_string(level) + " --seed 1 --autopilot crash --json" + In(dir));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.json["outcome"], "late");
    EXPECT_EQ(run.json["reward"], InGameUI::CalculateReward(100, level - 1, 10, 1.2f) / 2);
    EXPECT_EQ(run.json["levelNumber"], level - 1);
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

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(RaceCommandTest, BadArgumentsExitWithTwoAfterOneLine) {
  test_support::TempDir dir;
  // A bound that never ends the race, a level that is no number or a hexadecimal one, an empty folder.
  for (const char* arguments :
       {"--level 0", "--level 101", "--level one", "--autopilot sideways", "--max-race-seconds 0",
        "--max-race-seconds -5", "--seed -1", "--lap 3", "--max-race-seconds inf", "--max-race-seconds 1e39",
        "--max-race-seconds nan", "--level ''", "--level 0x10", "--seed 0x10", "--sound-out /no/such/folder/mix.raw"}) {
    SCOPED_TRACE(arguments);
    const RaceRun run = Race(std::string(arguments) + In(dir));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
  // An empty folder name is refused, not taken for the user's own folder.
  const RaceRun empty =
      test_support::RunRacer("race --data-dir '' --level 1", "XDG_DATA_HOME=" + dir.path().string() + " ");
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_EQ(Lines(empty.err), 1u) << empty.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "slide_racer"));
}

TEST(RaceCommandTest, ASecondGameOnTheSameFolderSaysWhoHasItAndExitsWithTwo) {
  test_support::TempDir dir;
  std::string holder;
  {
    const std::unique_ptr<engine::DataDirLock> lock = engine::DataDirLock::Acquire(dir.path(), holder);
    ASSERT_NE(lock, nullptr);
    const RaceRun blocked = Race("--level 1 --json" + In(dir));
    EXPECT_EQ(blocked.exitCode, 2);
    EXPECT_TRUE(blocked.out.empty()) << blocked.out;
    EXPECT_NE(blocked.err.find("in use by process " + std::to_string(getpid()) + " ("), std::string::npos)
        << blocked.err;
    EXPECT_EQ(Lines(blocked.err), 1u) << blocked.err;
  }
  // Released with its holder, as a killed game releases it.
  EXPECT_EQ(Race("--level 1 --max-race-seconds 1" + In(dir)).exitCode, 0);
}

// Two games started together on one folder: each one that ran kept its reward.
TEST(RaceCommandTest, TwoGamesOnOneFolderNeverLoseAReward) {
  test_support::TempDir dir;
  RaceRun first, second;
  std::thread other([&] { second = Race("--level 2 --seed 4 --json" + In(dir)); });
  first = Race("--level 1 --seed 3 --json" + In(dir));
  other.join();
  int paid = 0;
  int ran = 0;
  for (const RaceRun* run : {&first, &second}) {
    ASSERT_TRUE(run->exitCode == 0 || run->exitCode == 2) << run->err;
    if (run->exitCode != 0) continue;
    ++ran;
    paid += run->json["reward"].get<int>();
  }
  EXPECT_GE(ran, 1);
  const RaceRun after = Race("--level 3 --max-race-seconds 1 --json" + In(dir));
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.json["cash"].get<int>(), 100 + paid);
}

// A full disk under the store: the race still prints its result, says the reward is lost and exits 1.
TEST(RaceCommandTest, ARewardThatCouldNotBeStoredExitsWithOne) {
  test_support::TempDir dir;
  const RaceRun run = test_support::RunRacer("race --level 1 --seed 5 --json" + In(dir), "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.json["outcome"], "completed") << run.out;
  EXPECT_NE(run.err.find("race: the reward and progress of this race could not be stored"), std::string::npos)
      << run.err;
  const RaceRun next = Race("--level 1 --max-race-seconds 1 --json" + In(dir));
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.json["cash"], 100);
}

// The whole race's sound, as SDL's disk driver records it, stays below full scale, and listening
// changes nothing in the race.
TEST(RaceCommandTest, TheRaceMixStaysBelowFullScaleAndLeavesTheRaceAsItWas) {
  test_support::TempDir dir, quiet;
  const std::string race = "--level 12 --seed 1 --json";
  const std::filesystem::path file = dir.path() / "mix.raw";
  const RaceRun heard = Race(race + " --sound-out " + file.string() + In(dir));
  const RaceRun silent = Race(race + In(quiet));
  ASSERT_EQ(heard.exitCode, 0) << heard.out;
  ASSERT_EQ(heard.json["outcome"], "completed") << heard.out;
  EXPECT_EQ(heard.json["poseHash"], silent.json["poseHash"]);
  // The orbit before the start tap is heard too.
  const double seconds = heard.json["soundSeconds"];
  EXPECT_GE(seconds, heard.json["raceSeconds"].get<double>());
  EXPECT_LT(seconds, heard.json["raceSeconds"].get<double>() + 10.0);
  EXPECT_GT(heard.json["soundPeak"].get<double>(), 0.1);
  EXPECT_LT(heard.json["soundPeak"].get<double>(), 1.0);
  EXPECT_EQ(heard.json["soundFullScaleShare"].get<double>(), 0.0);
  // What the driver wrote: 16-bit stereo at 44.1 kHz, with the silence the device plays while it
  // opens and closes around it.
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_GE(static_cast<double>(bytes.size()) / (44100.0 * 4.0), seconds - 0.1);
  int loudest = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, &bytes[i], sizeof sample);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 32767 / 10);
  EXPECT_LT(loudest, 32767);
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
