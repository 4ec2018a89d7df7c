// The analytics of a headless race as an analyst reads them: the built executable races, then its
// events command summarises the event log the race left in the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

struct EventsCase {
  const char* name;
  const char* userGeo;  // the remote configuration's "UserGeo"
  int starts;           // of each of the progression and the design event
  int completes;        // likewise
  int regionBlocked;
};

class RaceEventsTest : public ::testing::TestWithParam<EventsCase> {};

// The level-start events go out on the race's first frame, before remote configuration arrives; a
// configuration that places the player in the blocked region then drops the completion events.
TEST_P(RaceEventsTest, ACompletedRaceWritesItsLevelEventsToTheDataFolder) {
  const EventsCase& c = GetParam();
  test_support::TempDir dir;
  const std::string config = (dir.path() / "remote_config.json").string();
  std::ofstream(config) << nlohmann::json{{"delaySeconds", 0.0}, {"values", {{"UserGeo", c.userGeo}}}}.dump();
  const std::string where = " --data-dir " + dir.path().string() + " --remote-config " + config;

  const test_support::RacerRun race = test_support::RunRacer("race --level 1 --seed 5 --json" + where);
  ASSERT_EQ(race.exitCode, 0);
  ASSERT_TRUE(race.json.is_object()) << race.out;
  ASSERT_EQ(race.json["outcome"], "completed") << race.out;

  const test_support::RacerRun events = test_support::RunRacer("events --json" + where);
  ASSERT_EQ(events.exitCode, 0);
  ASSERT_TRUE(events.json.is_object()) << events.out;
  const nlohmann::json& summary = events.json;
  const nlohmann::json& counts = summary["counts"];
  const auto count = [&](const char* name) { return counts.contains(name) ? counts[name].get<int>() : 0; };
  EXPECT_EQ(count("progression:Start:Episode1:level1"), c.starts) << counts.dump();
  EXPECT_EQ(count("Level:Start:Episode1:Level1"), c.starts) << counts.dump();
  EXPECT_EQ(count("progression:Complete:Episode1:level1"), c.completes) << counts.dump();
  EXPECT_EQ(count("Level:Completed:Episode1:Level1"), c.completes) << counts.dump();
  EXPECT_EQ(count("UserGeo:CN:Blocked"), c.regionBlocked) << counts.dump();
  EXPECT_EQ(summary["malformed"], 0);
}

INSTANTIATE_TEST_SUITE_P(Analytics, RaceEventsTest,
                         ::testing::Values(EventsCase{"Open", "0", 1, 1, 0}, EventsCase{"Blocked", "1", 1, 0, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
