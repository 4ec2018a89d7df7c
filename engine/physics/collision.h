#pragma once
// What a contact callback receives. Pointers are valid for the duration of the callback; hold a Ref to
// keep one longer.
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0.f};
  Vector3 normal{0.f};     // from the other collider toward this one
  float separation = 0.f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Describes the other side of a contact.
struct Collision {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;          // null for a static collider
  Transform* transform = nullptr;          // the rigidbody's transform, else the collider's
  std::span<const ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity{0.f};           // the other side's velocity minus the receiver's, before the step
  Vector3 impulse{0.f};                    // total impulse the solver applied to the receiver this step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // An empty point for an index out of range.
  const ContactPoint& GetContact(int index) const {
    static const ContactPoint none;
    return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : none;
  }
};

}  // namespace engine
