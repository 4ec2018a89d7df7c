/*
 * Checks how a roster of computer cars is cut to 15 per level and how driver kinds are redrawn at
 * random from level index 10 on. Rosters are built in memory with speeds that identify each car,
 * and fixed seeds make the draws repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/track/ai_data.h"

namespace game {
namespace {

// Cars told apart by speed, so a cut can be checked for which entries it kept.
AIData::Level LevelOf(int cars, TypeOfAI kind = TypeOfAI::wayPointOnly) {
  AIData::Level level;
  for (int i = 0; i < cars; ++i) level.Carsdata.push_back({kind, 7.0f + i, 5, 1.0f, 1.0f, 10.0f});
  return level;
}

TEST(AIDataTest, LimitKeepsTheFirstFifteenCarsOfEveryLevel) {
  AIData roster;
  // Covers an empty level, both sides of the limit (15 and 16) and one far above it; short levels
  // are not padded.
  for (const int cars : {0, 1, 15, 16, 40}) roster.Levels.push_back(LevelOf(cars));
  roster.LimitAllLevelsCarsdataToMax15();
  const std::vector<size_t> expected{0, 1, 15, 15, 15};
  for (size_t i = 0; i < roster.Levels.size(); ++i) {
    const std::vector<AIData::CarsData>& cars = roster.Levels[i].Carsdata;
    ASSERT_EQ(cars.size(), expected[i]);
    for (size_t car = 0; car < cars.size(); ++car) EXPECT_FLOAT_EQ(cars[car].speed, 7.0f + car);
  }
}

TEST(AIDataTest, LimitAndRandomizeChangesKindsFromLevelTenOnly) {
  AIData roster;
  // Level 12 starts with 20 cars, so the same call has to cut as well as redraw.
  for (int i = 0; i < 14; ++i) roster.Levels.push_back(LevelOf(i == 12 ? 20 : 15, TypeOfAI::smartAI));
  engine::RandomStream seeds(11);
  roster.LimitAndRandomizeCarsdata(seeds);

  std::set<TypeOfAI> drawn;
  for (size_t i = 0; i < roster.Levels.size(); ++i) {
    const std::vector<AIData::CarsData>& cars = roster.Levels[i].Carsdata;
    ASSERT_EQ(cars.size(), 15u) << "level " << i;
    for (size_t car = 0; car < cars.size(); ++car) {
      EXPECT_FLOAT_EQ(cars[car].speed, 7.0f + car);
      EXPECT_EQ(cars[car].maxJumpCount, 5);
      if (i < 10) {
        EXPECT_EQ(cars[car].typeOfAI, TypeOfAI::smartAI) << "level " << i;
      } else {
        drawn.insert(cars[car].typeOfAI);
      }
    }
  }
  // Levels 10 to 13 hold 15 cars each, which gives the 60 draws.
  EXPECT_EQ(drawn.size(), 4u) << "60 draws reach every kind";
}

TEST(AIDataTest, RandomizedKindsAreUniformAndReproducible) {
  AIData::Level level = LevelOf(4000);
  engine::RandomStream random(5);
  level.RandomizeCarsType(random);
  std::vector<int> counts(kTypeOfAICount, 0);
  // The kind's numeric value is the index, so kinds must run from 0 to kTypeOfAICount - 1.
  for (const AIData::CarsData& car : level.Carsdata) ++counts[static_cast<int>(car.typeOfAI)];
  // An even split of 4000 over four kinds is 1000; the standard deviation is about 27, so 120
  // leaves over four of them.
  for (const int n : counts) EXPECT_NEAR(n, 1000, 120);

  AIData first;
  AIData second;
  // Twelve levels are needed because indices 10 and 11 are the ones redrawn; with ten, the rosters
  // would match without any draw.
  for (int i = 0; i < 12; ++i) {
    first.Levels.push_back(LevelOf(10));
    second.Levels.push_back(LevelOf(10));
  }
  // Two streams with one seed: a single shared stream would already have advanced when the second
  // roster used it.
  engine::RandomStream seedsA(9);
  engine::RandomStream seedsB(9);
  first.LimitAndRandomizeCarsdata(seedsA);
  second.LimitAndRandomizeCarsdata(seedsB);
  for (size_t i = 0; i < first.Levels.size(); ++i) {
    for (size_t car = 0; car < 10; ++car) {
      EXPECT_EQ(first.Levels[i].Carsdata[car].typeOfAI, second.Levels[i].Carsdata[car].typeOfAI);
    }
  }
}

}  // namespace
}  // namespace game
