#pragma once
// The computer driver of an AI car. The spawner tunes these fields right after creating the car.
#include "engine/scene/component.h"
#include "game/track/type_of_ai.h"

namespace game {

class AICarController : public engine::Component {
 public:
  TypeOfAI typeOfAI = TypeOfAI::wayPointOnly;
  float jumpDelay = 10.f;  // seconds between shortcut checks
  int maxJumpCount = 4;    // shortcuts left
  bool fakeDeviation = false;  // swerving toward a chosen shortcut target
};

}  // namespace game
