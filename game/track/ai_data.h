#pragma once
// The AI roster: per level number, the computer cars of that race. The first five start the race; the
// balancing spawner draws from the whole list.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/common/type_of_ai.h"

namespace game {

class AIData {
 public:
  static constexpr int kMaxCarsPerLevel = 15;
  // Levels below this keep their authored kinds when the roster is randomised.
  static constexpr int kFirstRandomizedLevel = 10;

  struct CarsData {
    TypeOfAI typeOfAI = TypeOfAI::wayPointOnly;
    float speed = 7.0f;  // units per second
    int maxJumpCount = 5;
    // Not read: spawned cars always fly at 15 and fall at 0.
    float flyingSpeed = 1.0f;
    float fallSpeed = 1.0f;
    float jumpDelay = 10.0f;  // seconds
  };

  struct Level {
    std::string levelName;
    std::vector<CarsData> Carsdata;

    void LimitCarsdataToMax15();
    // Gives every car a uniformly drawn kind.
    void RandomizeCarsType(engine::RandomStream& random);
  };

  std::vector<Level> Levels;

  // Authoring command "Limit All Levels Carsdata To Max15".
  void LimitAllLevelsCarsdataToMax15();
  // Authoring command "Limit And Randomize Carsdata": the limit for every level and fresh kinds from
  // level 10 on, each level with its own generator seeded from `seeds`.
  void LimitAndRandomizeCarsdata(engine::RandomStream& seeds);
  void LimitAndRandomizeCarsdata() { LimitAndRandomizeCarsdata(engine::Random::stream()); }
};

}  // namespace game
