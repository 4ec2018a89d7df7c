#pragma once
// A simple computer driver: it drifts the car between random lateral positions that stay inside the
// ejection threshold, so the car never leaves the slide by its own steering.
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class Movements;

class AI : public engine::Component {
 public:
  engine::Vector2 deviationChangeTimeRange{1.f, 3.f};  // seconds, min and max
  float dragControl = 1.f;
  Movements* _movements = nullptr;
  float _timer = 0.f;
  float _currentDeviationDuration = 0.f;
  float _targetDeviation = 0.f;
  float _marginFromEjection = 0.1f;
  float _maxDeviation = 0.f;
  engine::Rigidbody* rb = nullptr;
  float jumpForce = 10.f;
  engine::LayerMask landLayer{};
  bool isJumping = false;

  void Start() override;
  void Update() override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace game
