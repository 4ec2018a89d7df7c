/*
 * Trims car lists and redraws driver kinds across the roster; `seeds` gives up one number per
 * randomised level, so a level's kinds do not depend on how many cars the others hold.
 */
#include "game/track/ai_data.h"

namespace game {

void AIData::Level::LimitCarsdataToMax15() {
  // Drops cars from the tail, so the starters at the front survive.
  if (Carsdata.size() > static_cast<size_t>(kMaxCarsPerLevel)) Carsdata.resize(kMaxCarsPerLevel);
}

void AIData::Level::RandomizeCarsType(engine::RandomStream& random) {
  for (CarsData& car : Carsdata) car.typeOfAI = static_cast<TypeOfAI>(random.Range(0, kTypeOfAICount));
}

void AIData::LimitAllLevelsCarsdataToMax15() {
  for (Level& level : Levels) level.LimitCarsdataToMax15();
}

void AIData::LimitAndRandomizeCarsdata(engine::RandomStream& seeds) {
  for (size_t i = 0; i < Levels.size(); ++i) {
    Levels[i].LimitCarsdataToMax15();
    if (i < static_cast<size_t>(kFirstRandomizedLevel)) continue;
    engine::RandomStream levelRandom(seeds.NextUInt());
    Levels[i].RandomizeCarsType(levelRandom);
  }
}

}  // namespace game
