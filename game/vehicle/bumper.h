#pragma once
// A trigger zone on a car: the player's car entering a side zone nudges this car sideways, entering the
// back zone speeds this car up for a moment.
#include "engine/scene/component.h"

namespace game {

class Movements;

enum class BumperType { LeftBumper = 0, RightBumper = 1, BackBumper = 2 };

class Bumper : public engine::Component {
 public:
  BumperType type = BumperType::LeftBumper;
  Movements* movementsComponent = nullptr;  // the car carrying this zone
  float backBumpSpeedMultiplicator = 2.f;
  float backBumpDuration = 1.f;  // seconds
  float sideBumpTime = 2.f;      // seconds
  float bumpDeviation = 0.4f;

  void OnTriggerEnter(engine::Collider& other) override;
  void SideBumper(Movements* other);
};

}  // namespace game
