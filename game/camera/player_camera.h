#pragma once
// A camera that trails a target's pose with damping, in step with physics.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class PlayerCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float smoothTime = 0.3f;  // seconds
  float smoothRotationTime = 0.3f;
  engine::Vector3 velocity{0.f};

  void FixedUpdate() override;
};

}  // namespace game
