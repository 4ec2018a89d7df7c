#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kMinimumRadius = 0.01f;
// Below this speed slip angles are measured against it, so that a standing car reads no wild angles.
constexpr float kSlipSpeed = 1.f;
// Spring and damper limits, as shares of what the body's share of mass can take in one step.
constexpr float kSpringLimit = 0.1f;
constexpr float kDamperLimit = 0.25f;
constexpr float kSpinDamping = 0.25f;  // newton metres per radian per second, for a wheel in the air

float NonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.f ? v : fallback; }

// The most a tyre carries: the extremum while it grips, the falling curve once it slides.
float Peak(const WheelFrictionCurve& c, float slip) {
  return std::abs(slip) <= c.extremumSlip ? std::max(c.extremumValue * c.stiffness, 0.f) : FrictionAt(c, slip);
}

// Mass the body opposes to a push along `direction` at `arm` from its centre of mass.
float EffectiveMass(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
  btVector3 lever = arm.cross(direction);
  float inverse = body.getInvMass() + lever.dot(body.getInvInertiaTensorWorld() * lever);
  return inverse > 0.f ? 1.f / inverse : 0.f;
}

}  // namespace

// Grip as a multiple of the load: rising to the extremum, then falling to the asymptote.
float FrictionAt(const WheelFrictionCurve& c, float slip) {
  float s = std::abs(slip);
  float value;
  if (s < c.extremumSlip) {
    value = c.extremumValue * s / c.extremumSlip;
  } else if (s < c.asymptoteSlip) {
    value = Mathf::Lerp(c.extremumValue, c.asymptoteValue, (s - c.extremumSlip) / (c.asymptoteSlip - c.extremumSlip));
  } else {
    value = c.asymptoteValue;
  }
  return std::max(value * c.stiffness, 0.f);
}

void WheelCollider::SetCenter(const Vector3& center) {
  center_ = center;
  if (sim_.world) sim_.world->Resolve(*this);
}

void WheelCollider::SetRadius(float radius) { radius_ = std::max(NonNegative(radius, 0.5f), kMinimumRadius); }

void WheelCollider::SetSuspensionDistance(float distance) { suspensionDistance_ = NonNegative(distance, 0.3f); }

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
  suspensionSpring_ = {NonNegative(spring.spring, 35000.f), NonNegative(spring.damper, 4500.f),
                       std::isfinite(spring.targetPosition) ? Mathf::Clamp01(spring.targetPosition) : 0.5f};
}

void WheelCollider::SetMass(float mass) { mass_ = std::isfinite(mass) && mass > 0.f ? mass : 20.f; }

void WheelCollider::SetMotorTorque(float torque) { motorTorque_ = std::isfinite(torque) ? torque : 0.f; }

void WheelCollider::SetBrakeTorque(float torque) { brakeTorque_ = NonNegative(torque, 0.f); }

void WheelCollider::SetSteerAngle(float degrees) {
  steerAngle_ = std::isfinite(degrees) ? degrees : 0.f;
  steerSin_ = std::sin(steerAngle_ * Mathf::Deg2Rad);
  steerCos_ = std::cos(steerAngle_ * Mathf::Deg2Rad);
  steerTurn_ = Quat::AngleAxis(steerAngle_, Vec3::up);
}

float WheelCollider::rpm() const { return sim_.angularVelocity * 60.f / (2.f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = sim_.grounded ? sim_.hit : WheelHit{};
  return sim_.grounded;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const Quaternion mounted = t.rotation();
  float travel = sim_.grounded ? sim_.travel : suspensionDistance_;
  position = t.TransformPoint(center_) - Quat::Rotate(mounted, Vec3::up) * travel;
  rotation = mounted * steerTurn_ * Quat::AngleAxis(sim_.spinAngle, Vec3::right);
}

float WheelCollider::sprungMass() const {
  if (!sim_.body) return 0.f;
  return sim_.body->mass() / static_cast<float>(std::max(PhysicsAccess::State(*sim_.body).wheelCount, 1));
}

void WheelCollider::OnEnable() { gameObject().scene().physics().impl().Add(*this); }

void WheelCollider::OnDisable() {
  if (sim_.world) sim_.world->Remove(*this);
}

// Where this step's ground ray runs.
void WheelCollider::AimProbe() {
  Simulation& s = sim_;
  const Rigidbody* body = s.body;
  btTransform pose = body ? PhysicsAccess::State(*body).Frame() * ToBt(s.mountPosition, s.mountRotation)
                          : ToBt(transform().TransformPoint(center_), transform().rotation());
  const btMatrix3x3& axes = pose.getBasis();
  Vector3 top = FromBt(pose.getOrigin());
  s.up = FromBt(axes.getColumn(1));
  s.heading = FromBt(axes.getColumn(2) * steerCos_ + axes.getColumn(0) * steerSin_);
  s.probeFrom = top;
  s.probeTo = top - s.up * (suspensionDistance_ + radius_);
  s.probeMask = Physics::GetLayerCollisionMask(body ? body->gameObject().layer() : gameObject().layer());
}

// Casts for the ground and pushes the body up with the suspension.
void WheelCollider::ProbeGround(PhysicsWorld::Impl& world, float dt) {
  Simulation& s = sim_;
  Rigidbody* body = s.body;
  const Vector3 up = s.up;
  float reach = suspensionDistance_ + radius_;
  QueryFilter filter{s.probeMask, false, body};
  CastResult ground;
  s.groundBody = nullptr;
  if (!world.CastWheelRay(ToBt(s.probeFrom), ToBt(s.probeTo), filter, ground)) {
    s.grounded = false;
    s.hit = {};
    Spin(dt);
    return;
  }
  s.grounded = true;
  s.travel = std::clamp(ground.fraction * reach - radius_, 0.f, suspensionDistance_);
  s.groundBody = PhysicsAccess::State(*ground.collider).body;
  s.hit.point = ground.point;
  s.hit.normal = ground.normal;
  if (s.hit.collider.get() != ground.collider) s.hit.collider = Ref<Collider>(ground.collider);
  s.hit.force = 0.f;
  if (!body || body->isKinematic()) return;

  float sprung = sprungMass();
  const JointSpring& js = suspensionSpring_;
  float spring = std::min(js.spring, kSpringLimit * sprung / (dt * dt));
  float damper = std::min(js.damper, kDamperLimit * sprung / dt);
  Vector3 relative =
      body->GetPointVelocity(ground.point) - (s.groundBody ? s.groundBody->GetPointVelocity(ground.point) : Vec3::zero);
  float compression = suspensionDistance_ - s.travel;
  float compressionSpeed = -Vector::Dot(relative, up);
  // The spring carries the wheel's share of the weight at its rest point.
  float weight = body->useGravity() ? sprung * std::max(-Vector::Dot(Physics::gravity(), up), 0.f) : 0.f;
  float load = weight + spring * (compression - js.targetPosition * suspensionDistance_) + damper * compressionSpeed;
  s.hit.force = std::max(load, 0.f);
  Vector3 push = up * s.hit.force;
  body->AddForceAtPosition(push, ground.point);
  if (s.groundBody && !s.groundBody->isKinematic()) s.groundBody->AddForceAtPosition(-push, ground.point);
  ++PhysicsAccess::State(*body).groundedWheels;
}

// Drive, brake and side grip at the contact, within the friction the load allows.
void WheelCollider::ApplyTireForces(float dt) {
  Simulation& s = sim_;
  if (!s.grounded) return;
  const Vector3& normal = s.hit.normal;
  Vector3 forward = Vector::Normalized(s.heading - normal * Vector::Dot(s.heading, normal));
  Vector3 side = Vector::Cross(normal, forward);
  s.hit.forwardDir = forward;
  s.hit.sidewaysDir = side;
  Rigidbody* body = s.body;
  Vector3 velocity{0.f};
  if (body) {
    velocity =
        body->GetPointVelocity(s.hit.point) - (s.groundBody ? s.groundBody->GetPointVelocity(s.hit.point) : Vec3::zero);
  }
  float along = Vector::Dot(velocity, forward);
  float across = Vector::Dot(velocity, side);
  s.hit.sidewaysSlip = std::atan2(across, std::max(std::abs(along), kSlipSpeed));

  float wheelSpeed = along;
  if (body && !body->isKinematic() && Vector::SqrMagnitude(forward) > 0.f) {
    const btRigidBody& b = PhysicsAccess::State(*body).body;
    float sharing = static_cast<float>(std::max(PhysicsAccess::State(*body).groundedWheels, 1));
    btVector3 arm = ToBt(s.hit.point) - b.getCenterOfMassPosition();
    float massAlong = EffectiveMass(b, arm, ToBt(forward)) / sharing;
    float massAcross = EffectiveMass(b, arm, ToBt(side)) / sharing;

    // Stopping forces include the wheel's share of the pull of gravity, or a parked car would creep.
    Vector3 weight = body->useGravity() ? Physics::gravity() * (body->mass() / sharing) : Vec3::zero;
    // The brake holds up to its torque against whatever would keep the wheel rolling, motor included.
    float drive = motorTorque_ / radius_;
    float brake = brakeTorque_ / radius_;
    float stopping = -along * massAlong / dt - Vector::Dot(weight, forward);
    float wanted = drive + std::clamp(stopping - drive, -brake, brake);
    float longitudinal = wanted;
    // Side grip grows with the slip angle, as a tyre's does, and never more than stops the slide.
    float sliding = -across * massAcross / dt - Vector::Dot(weight, side);
    float lateral = Mathf::Sign(sliding) *
                    std::min(std::abs(sliding), s.hit.force * FrictionAt(sidewaysFriction_, s.hit.sidewaysSlip));

    float limitAlong = s.hit.force * Peak(forwardFriction_, s.hit.forwardSlip);
    float limitAcross = s.hit.force * Peak(sidewaysFriction_, s.hit.sidewaysSlip);
    float usageAlong = limitAlong > 0.f ? longitudinal / limitAlong : (longitudinal != 0.f ? 1e9f : 0.f);
    float usageAcross = limitAcross > 0.f ? lateral / limitAcross : 0.f;
    float usage = usageAlong * usageAlong + usageAcross * usageAcross;
    if (usage > 1.f) {
      float scale = 1.f / std::sqrt(usage);
      longitudinal *= scale;
      lateral *= scale;
    }
    bool braking = wanted * along < 0.f;
    float lost = std::abs(wanted) > 0.f ? (std::abs(wanted) - std::abs(longitudinal)) / std::abs(wanted) : 0.f;
    s.hit.forwardSlip = braking ? -lost : lost;

    Vector3 push = forward * longitudinal + side * lateral;
    Vector3 at = s.hit.point + s.up * forceAppPointDistance_;
    body->AddForceAtPosition(push, at);
    if (s.groundBody && !s.groundBody->isKinematic()) s.groundBody->AddForceAtPosition(-push, at);
    wheelSpeed = along + s.hit.forwardSlip * std::max(std::abs(along), kSlipSpeed);
    // A locked wheel stops; it does not turn backwards.
    if (braking && wheelSpeed * along < 0.f) wheelSpeed = 0.f;
  }
  s.angularVelocity = wheelSpeed / radius_;
  s.spinAngle = std::fmod(s.spinAngle + s.angularVelocity * dt * Mathf::Rad2Deg, 360.f);
}

// A wheel in the air turns under its own motor and brake torque.
void WheelCollider::Spin(float dt) {
  Simulation& s = sim_;
  float inertia = 0.5f * mass_ * radius_ * radius_;
  // Implicit in the damping, which a light wheel could not take explicitly.
  s.angularVelocity = (s.angularVelocity + motorTorque_ / inertia * dt) / (1.f + kSpinDamping / inertia * dt);
  s.angularVelocity = Mathf::MoveTowards(s.angularVelocity, 0.f, brakeTorque_ / inertia * dt);
  s.spinAngle = std::fmod(s.spinAngle + s.angularVelocity * dt * Mathf::Rad2Deg, 360.f);
}

}  // namespace engine
