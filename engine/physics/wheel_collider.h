#pragma once
// A raycast wheel on a child object of a car. Each step, before the body moves, it casts from its
// centre down its object's up axis, pushes the body up with its suspension and applies drive, brake and
// side grip at the contact, limited by friction times load. It has no shape of its own.
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsAccess;

struct JointSpring {
  float spring = 35000.f;       // newtons per unit of compression
  float damper = 4500.f;        // newtons per unit per second
  float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

// Grip as a multiple of the load: extremumValue up to extremumSlip, falling to asymptoteValue at
// asymptoteSlip and beyond, all scaled by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;
};

// Grip as a multiple of the load at `slip`, of either sign, on `curve`.
float FrictionAt(const WheelFrictionCurve& curve, float slip);

struct WheelHit {
  Vector3 point{0.f};
  Vector3 normal{0.f};
  Vector3 forwardDir{0.f};
  Vector3 sidewaysDir{0.f};
  float force = 0.f;  // suspension force, the tyre's load
  // Share of the asked drive (positive) or brake (negative) force the grip could not carry.
  float forwardSlip = 0.f;
  float sidewaysSlip = 0.f;  // slip angle, radians; positive when sliding to the right
  Ref<Collider> collider;
};

class WheelCollider : public Component {
 public:
  // Offset of the top of the suspension from the transform, in its local space.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float distance);
  // Too stiff a spring or damper for the body's share of mass is softened to what one fixed step
  // integrates stably.
  const JointSpring& suspensionSpring() const { return suspensionSpring_; }
  void SetSuspensionSpring(const JointSpring& spring);
  float mass() const { return mass_; }
  void SetMass(float mass);
  const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
  const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }
  // Height of the tyre forces above the contact point.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void SetForceAppPointDistance(float distance) { forceAppPointDistance_ = distance; }

  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float torque);
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float torque);  // negative counts as zero
  // Degrees about the wheel's up axis; positive turns right.
  float steerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees);

  float rpm() const;
  bool isGrounded() const { return sim_.grounded; }
  // False, with `hit` reset (zero normal), when the wheel touches nothing.
  bool GetGroundHit(WheelHit& hit) const;
  // Centre of the wheel on its suspension, turned by steering and spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  Rigidbody* attachedRigidbody() const { return sim_.body; }
  // The body's mass shared by its wheels.
  float sprungMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct PhysicsAccess;

  struct Simulation {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* body = nullptr;
    uint64_t syncedVersion = 0;  // the mount's version relative to the body
    // Top of the suspension and the wheel's rotation in the body's frame, so that a step reads the
    // wheel's pose from the body instead of walking transforms.
    Vector3 mountPosition{0.f};
    Quaternion mountRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 up{0.f};
    Vector3 heading{0.f};  // steered forward
    // This step's ground ray, from the top of the suspension down past the tyre, and what it may hit.
    Vector3 probeFrom{0.f};
    Vector3 probeTo{0.f};
    int probeMask = 0;
    bool grounded = false;
    WheelHit hit;
    Rigidbody* groundBody = nullptr;
    float travel = 0.f;           // wheel centre below the top of the suspension
    float angularVelocity = 0.f;  // radians per second
    float spinAngle = 0.f;        // degrees
  };

  void AimProbe();
  void ProbeGround(PhysicsWorld::Impl& world, float dt);
  void ApplyTireForces(float dt);
  void Spin(float dt);

  Vector3 center_{0.f};
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring suspensionSpring_;
  float mass_ = 20.f;
  WheelFrictionCurve forwardFriction_;
  WheelFrictionCurve sidewaysFriction_{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float forceAppPointDistance_ = 0.f;
  float motorTorque_ = 0.f;
  float brakeTorque_ = 0.f;
  float steerAngle_ = 0.f;
  float steerSin_ = 0.f;
  float steerCos_ = 1.f;
  Quaternion steerTurn_{1.f, 0.f, 0.f, 0.f};  // the steer angle about the wheel's up axis
  Simulation sim_;
};

}  // namespace engine
