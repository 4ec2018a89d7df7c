/*
 * Gives game code a handle on a Bullet rigid body. Most setters keep the value in the component
 * and push it into the body at once, while drag, the spin limit and the MovePosition and
 * MoveRotation requests are merely stored here. Game code may also move the transform directly; a
 * version number recorded when the body is placed reveals that, and pose reads then prefer the
 * transform. The body exists from construction but joins a world in OnEnable, so code that needs
 * the world checks for one first.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/physics/world_impl.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-7f;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// Gives Bullet's per-axis factor, 0 for a frozen axis and 1 for a free one: with only
// FreezeRotationX (16) set, asking about FreezeRotationY (32) gives 1.
float Allowed(RigidbodyConstraints set, RigidbodyConstraints axis) {
  return (set & axis) == RigidbodyConstraints::None ? 1.f : 0.f;
}

}  // namespace

RigidbodyState::RigidbodyState()
    : body(btRigidBody::btRigidBodyConstructionInfo(1.f, nullptr, &compound, btVector3(0.1f, 0.1f, 0.1f))) {
  body.setUserPointer(&host);
  // In this state Bullet does not put the body to sleep by itself; sleep is expressed by forcing
  // ISLAND_SLEEPING instead.
  body.setActivationState(DISABLE_DEACTIVATION);
  // Slower than this, for Bullet's two seconds, a body without wheels counts as resting.
  body.setSleepingThresholds(0.1f, 0.1f);
}

void PlaceBody(RigidbodyState& bs, const Transform& t) {
  // Bullet's body origin is the centre of mass, so the transform's pose is shifted by it: an
  // unrotated transform at (0, 2, 0) with the centre at (0, -0.5, 0) puts the body at (0, 1.5, 0).
  btTransform pose = ToBt(t.position(), t.rotation()) * Offset(bs.appliedCenterOfMass);
  bs.body.setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and its
  // world pose; setting both keeps a teleport from counting as motion.
  bs.body.setInterpolationWorldTransform(pose);
  // From here PoseMovedByGame is false until the transform changes again, so callers must change
  // the transform before calling this.
  bs.syncedVersion = t.poseVersion();
  // Queries and wheel rays before the next step see it where it now is.
  if (bs.world && bs.body.getBroadphaseHandle()) bs.world->world.updateSingleAabb(&bs.body);
}

void PhysicsAccess::ApplyMassProperties(Rigidbody& rb) {
  btRigidBody& body = rb.state_->body;
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rb.isKinematic_) {
    // Bullet wants no mass on a kinematic body, and then calls it static; it is not.
    body.setMassProps(0.f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    body.setMassProps(rb.mass_, rb.state_->unitInertia * rb.mass_);
  }
  // The flags were read before setMassProps and are written after it, so the static flag Bullet
  // adds for zero mass is wiped again.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
}

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {
  state_->host.body = this;
  PhysicsAccess::ApplyMassProperties(*this);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { gameObject().scene().physics().impl().Add(*this); }

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->Remove(*this);
}

void Rigidbody::OnLayerChanged() {
  if (state_->world) state_->world->RefreshFilter(*this);
}

void Rigidbody::SetMass(float mass) {
  // Zero and negative masses become the minimum, because impulses are divided by the mass and
  // Bullet treats zero mass as static; NaN and infinity become 1. On a kinematic body the value is
  // only remembered, and reaches Bullet when it turns dynamic.
  mass_ = Finite(mass) ? std::max(mass, kMinimumMass) : 1.f;
  PhysicsAccess::ApplyMassProperties(*this);
}

void Rigidbody::SetDrag(float drag) { drag_ = Finite(drag) && drag > 0.f ? drag : 0.f; }

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = Finite(angularDrag) && angularDrag > 0.f ? angularDrag : 0.f;
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  btRigidBody& body = state_->body;
  if (use) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(state_->world ? state_->world->world.getGravity() : btVector3(0, 0, 0));
  } else {
    // Bullet gives a dynamic body the world's gravity when it is added unless this flag is set, so
    // zeroing the vector alone would not last.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not reach the lines below, which would stop the body and
  // wake it.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  state_->body.setLinearVelocity(btVector3(0, 0, 0));
  state_->body.setAngularVelocity(btVector3(0, 0, 0));
  PhysicsAccess::ApplyMassProperties(*this);
  state_->body.forceActivationState(DISABLE_DEACTIVATION);
  // Bullet sorts bodies by kind when they are added.
  if (state_->world) state_->world->RefreshFilter(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints & RigidbodyConstraints::FreezeAll;
  using C = RigidbodyConstraints;
  state_->body.setLinearFactor(btVector3(Allowed(constraints_, C::FreezePositionX),
                                         Allowed(constraints_, C::FreezePositionY),
                                         Allowed(constraints_, C::FreezePositionZ)));
  state_->body.setAngularFactor(btVector3(Allowed(constraints_, C::FreezeRotationX),
                                          Allowed(constraints_, C::FreezeRotationY),
                                          Allowed(constraints_, C::FreezeRotationZ)));
}

void Rigidbody::SetMaxAngularVelocity(float limit) {
  maxAngularVelocity_ = Finite(limit) && limit >= 0.f ? limit : 7.f;
}

Vector3 Rigidbody::velocity() const { return FromBt(state_->body.getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (isKinematic_ || !Finite(velocity)) return;
  state_->body.setLinearVelocity(ToBt(velocity));
  WakeUp();
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(state_->body.getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (isKinematic_ || !Finite(angularVelocity)) return;
  state_->body.setAngularVelocity(ToBt(angularVelocity));
  WakeUp();
}

Vector3 Rigidbody::centerOfMass() const { return centerOfMassSet_ ? centerOfMass_ : state_->appliedCenterOfMass; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  if (!Finite(local)) return;
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  if (state_->world) state_->world->RebuildCompound(*this);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMassSet_ = false;
  if (state_->world) state_->world->RebuildCompound(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const { return FromBt(state_->body.getCenterOfMassPosition()); }

// A transform moved by game code since the last sync is where the body will be teleported before the
// next step, so that is where the body is read to be.
bool Rigidbody::PoseMovedByGame() const { return transform().poseVersion() != state_->syncedVersion; }

Vector3 Rigidbody::position() const {
  return PoseMovedByGame() ? transform().position() : FromBt(state_->Frame().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  return PoseMovedByGame() ? transform().rotation() : FromBt(state_->body.getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
  if (!Finite(position)) return;
  transform().SetPosition(position);
  PlaceBody(*state_, transform());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  transform().SetRotation(rotation);
  PlaceBody(*state_, transform());
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (Finite(position)) state_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) { state_->moveRotation = Quat::Normalize(rotation); }

void Rigidbody::ApplyVelocityChange(const Vector3& linear, const Vector3& angular) {
  btRigidBody& body = state_->body;
  // Takes effect at once, where Bullet's applied forces wait for the step. The factors zero frozen
  // axes, so a push of (1, 2, 0) with FreezePositionY set adds (1, 0, 0).
  body.setLinearVelocity(body.getLinearVelocity() + ToBt(linear) * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() + ToBt(angular) * body.getAngularFactor());
}

// The world inertia tensor applied to an angular vector.
Vector3 Rigidbody::WorldInertiaTimes(const Vector3& angular) const {
  const btRigidBody& body = state_->body;
  const btMatrix3x3& r = body.getWorldTransform().getBasis();
  // The local inertia is diagonal, so the vector is turned into the body's frame, scaled per axis
  // and turned back. With local inertia (1, 2, 3) and the body turned 90 degrees about Y, (1, 0,
  // 0) falls on the body's z axis and comes back as (3, 0, 0).
  return FromBt(r * (body.getLocalInertia() * (r.transpose() * ToBt(angular))));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_ || !Finite(force)) return;
  btRigidBody& body = state_->body;
  // Force and Acceleration accumulate in Bullet until a step; the other two change the velocity
  // now. At mass 2, an Impulse of 4 adds 2 to the velocity and an Acceleration of 3 is applied as
  // a force of 6.
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: ApplyVelocityChange(force / mass_, Vec3::zero); break;
    case ForceMode::VelocityChange: ApplyVelocityChange(force, Vec3::zero); break;
  }
  WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(Quat::Rotate(rotation(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_ || !Finite(torque)) return;
  btRigidBody& body = state_->body;
  switch (mode) {
    case ForceMode::Force: body.applyTorque(ToBt(torque)); break;
    // Multiplying by the inertia cancels Bullet's later multiplication by its inverse, so the
    // resulting spin does not depend on mass or shape.
    case ForceMode::Acceleration: body.applyTorque(ToBt(WorldInertiaTimes(torque))); break;
    case ForceMode::Impulse:
      ApplyVelocityChange(Vec3::zero, FromBt(body.getInvInertiaTensorWorld() * ToBt(torque)));
      break;
    case ForceMode::VelocityChange: ApplyVelocityChange(Vec3::zero, torque); break;
  }
  WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(Quat::Rotate(rotation(), torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (isKinematic_ || !Finite(force) || !Finite(position)) return;
  btRigidBody& body = state_->body;
  btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: body.applyForce(ToBt(force * mass_), arm); break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // A velocity change is turned into the impulse that causes it, so the spin comes from the
      // same arm: at mass 2, a change of 3 becomes an impulse of 6, and dividing by the mass gives
      // back 3.
      Vector3 impulse = mode == ForceMode::Impulse ? force : force * mass_;
      ApplyVelocityChange(impulse / mass_, FromBt(body.getInvInertiaTensorWorld() * arm.cross(ToBt(impulse))));
      break;
    }
  }
  WakeUp();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  const btRigidBody& body = state_->body;
  // Adds the spin crossed with the arm to the linear velocity: spinning at (0, 2, 0), a point at
  // (1, 0, 0) from the centre of mass gains (0, 0, -2).
  return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  // Put down by game code just before: it sleeps where it was put, rather than waking at the next step
  // for having been moved.
  if (PoseMovedByGame()) PlaceBody(*state_, transform());
  btRigidBody& body = state_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Forced because Bullet's plain setActivationState is ignored while the state is
  // DISABLE_DEACTIVATION.
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (IsSleeping()) state_->body.forceActivationState(DISABLE_DEACTIVATION);
}

bool Rigidbody::IsSleeping() const { return state_->body.getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
