#pragma once
// A loose prop on the track (ball, cone, barrel, pin): it sits level on the slide, still until a car
// knocks it, and, once knocked off onto the ground or into the water, comes back to where it stood.
#include <string_view>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

enum class PropItems { Football = 0, Cone = 1, Barrel = 2, BowlingPin = 3 };

std::string_view ToString(PropItems item);

class PropItemScript : public engine::Component {
 public:
  PropItems propItem = PropItems::Football;
  engine::Vector3 initialPosition{0.f};
  engine::Quaternion initialRotation = engine::Quat::identity;
  engine::Rigidbody* rb = nullptr;
  engine::RigidbodyConstraints cacheConstraint = engine::RigidbodyConstraints::None;
  engine::LayerMask groundLayer{};

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ReturnIfOffTrack(const engine::GameObject& touched);
  void AlignToGround();
  void WaitForAKnock();
  engine::Routine ReturnToStart();
};

}  // namespace game
