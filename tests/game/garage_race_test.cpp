// What the garage's purchases do to a race, seen as a player sees it: the same level and seed raced by
// the built game, before and after the speed upgrade was bought.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

test_support::RacerRun Race(const test_support::TempDir& dir) {
  return test_support::RunRacer("race --level 4 --seed 2 --json --data-dir " + dir.path().string());
}

TEST(GarageRace, TheUpgradedCarFinishesTheSameRaceSooner) {
  test_support::TempDir before, after;
  // Four speed upgrades of the starter car, as the upgrade screen stores them.
  engine::PlayerPrefs::Open(after.path());
  engine::PlayerPrefs::SetFloat("CarType1_Speed", 1.f + 1.f + 0.8f + 0.7f);
  engine::PlayerPrefs::SetInt("CarType1_counter", 5);
  engine::PlayerPrefs::Close();

  const test_support::RacerRun plain = Race(before);
  const test_support::RacerRun upgraded = Race(after);
  ASSERT_EQ(plain.exitCode, 0) << plain.out;
  ASSERT_EQ(upgraded.exitCode, 0) << upgraded.out;
  ASSERT_EQ(plain.json["outcome"], "completed") << plain.out;
  ASSERT_EQ(upgraded.json["outcome"], "completed") << upgraded.out;
  EXPECT_LT(upgraded.json["raceSeconds"].get<double>(), plain.json["raceSeconds"].get<double>() * 0.9)
      << plain.out << upgraded.out;
}

}  // namespace
}  // namespace game
