#pragma once
// A simulated body. The colliders on its object and on its children (down to the next rigidbody) form
// its shape; the physics step writes its pose back to the transform.
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct PhysicsAccess;
struct RigidbodyState;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Each step: velocity *= 1 / (1 + drag * dt), likewise the angular velocity with angularDrag.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Radians per second.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float limit);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& angularVelocity);

  // In the transform's frame (unscaled); follows the colliders' volumes until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // The body's own pose, which may lead the transform until the next step writes it back.
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  // Moves during the next step; a kinematic body carries what it pushes.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // A body with wheels never falls asleep by itself, so a waiting car reacts to the first push; any other
  // body falls asleep once it has rested a while. A sleeping body wakes on WakeUp, a force, a velocity
  // change, a move by game code or a contact with an awake body. A body moved by game code and then put
  // to sleep sleeps where it was put.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  bool PoseMovedByGame() const;
  friend struct PhysicsAccess;

  void ApplyVelocityChange(const Vector3& linear, const Vector3& angular);
  Vector3 WorldInertiaTimes(const Vector3& angular) const;

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.f;
  bool centerOfMassSet_ = false;
  Vector3 centerOfMass_{0.f};
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace engine
