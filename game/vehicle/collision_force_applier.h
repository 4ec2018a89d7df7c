#pragma once
// On a car: knocks the props it drives into away from it, harder the faster it goes.
#include <string_view>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class Movements;

class CollisionForceApplier : public engine::Component {
 public:
  float forceMultiplier = 2.f;
  engine::Rigidbody* carRigidbody = nullptr;
  Movements* movements = nullptr;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The impulse a prop of the named kind takes from this car at its current speed.
  float CalculateForceBasedOnObject(std::string_view tag) const;

 private:
  float CarSpeed() const;
};

}  // namespace game
