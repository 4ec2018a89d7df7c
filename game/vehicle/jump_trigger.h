#pragma once
// A speed kick placed on the track: a car entering it is pushed along its own direction of travel.
#include "engine/scene/component.h"

namespace game {

class JumpTrigger : public engine::Component {
 public:
  float _jumpHeight = 1.f;  // not used by the kick
  float _forwardSpeed = 1.5f;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
