#pragma once
// Spins its object on real time, so menu decorations keep turning while the game is paused.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class RotateUnscale : public engine::Component {
 public:
  engine::Vector3 rotateAngle{0.f};  // degrees per axis, scaled by speed, per second
  float speed = 1.f;

  void Update() override;
};

}  // namespace game
