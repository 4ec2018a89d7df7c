#pragma once
// The player's car: turns the drag into the car's steering value. Contacts and effects come later.
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class Movements;

class Player : public engine::Component {
 public:
  float deviation = 0.f;  // own copy of the steering value
  float releaseHardness = 0.f;  // rate of return to zero, set by the template
  float dragControl = 0.f;
  float inputSensitivity = 0.5f;
  float smoothingFactor = 10.f;
  float flyingRotationControl = 0.f;
  Movements* movements = nullptr;
  engine::Rigidbody* rb = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace game
