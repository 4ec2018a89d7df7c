#pragma once
// A pushing obstacle: a car touching it is shoved away from the point of contact.
#include "engine/scene/component.h"

namespace game {

class ObstacleForce : public engine::Component {
 public:
  float impactForce = 500.f;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
