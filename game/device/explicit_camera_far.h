#pragma once
// Puts the far clip distance the device decisions chose for the player's camera
// (Constant::explicitPlayerCameraFar) on the camera of its object, when they chose one: a very low-end
// device draws only what lies near the car.
#include "engine/scene/component.h"

namespace game {

class ExplicitCameraFar : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
