#pragma once
// Bullet-side state of the physics components. Included by the physics sources only: Bullet stays out
// of the engine's public headers.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform Offset(const Vector3& local) { return btTransform(btQuaternion::getIdentity(), ToBt(local)); }

// What a Bullet collision object stands for; the object's user pointer points here.
struct PhysicsHost {
  Rigidbody* body = nullptr;   // whose compound this is, or the body a lone collider moves with
  Collider* single = nullptr;  // set when the object carries one collider
  // The pair search before which the engine last refreshed the object's broadphase box.
  uint64_t boxRefreshedFor = UINT64_MAX;
  btVector3 boxLow{0, 0, 0};  // the low corner of the object's own box at that refresh
  // The collider behind a contact or hit on this object; `child` is the compound child index.
  Collider* ColliderAt(int child) const;
};

inline const PhysicsHost& HostOf(const btCollisionObject* object) {
  return *static_cast<const PhysicsHost*>(object->getUserPointer());
}

struct ColliderState {
  PhysicsWorld::Impl* world = nullptr;  // registered in
  Rigidbody* body = nullptr;            // attached to
  bool inCompound = false;              // a child of the body's compound, else on its own object
  uint32_t serial = 0;                  // changes on every registration and removal
  uint64_t syncedVersion = 0;           // transform pose version the placement was taken at
  uint64_t syncedMountVersion = 0;      // in a compound: its pose version relative to the body, likewise
  uint64_t syncedScaleVersion = 0;      // scale and parent version the body was found at
  bool shapeDirty = true;
  std::unique_ptr<btCollisionShape> shape;
  Vector3 shapeScale{0.f};                             // |lossyScale| the shape was built for
  btTransform placement = btTransform::getIdentity();  // in the body's frame, while in a compound
  std::unique_ptr<btCollisionObject> object;           // own object, while not in a compound
  PhysicsHost host;
};

struct RigidbodyState {
  RigidbodyState();

  btCompoundShape compound;
  btRigidBody body;
  PhysicsHost host;
  PhysicsWorld::Impl* world = nullptr;
  std::vector<Collider*> colliders;         // compound children, in order
  Vector3 appliedCenterOfMass{0.f};         // offset of the Bullet body from the transform's origin
  btVector3 unitInertia{0.1f, 0.1f, 0.1f};  // local inertia per unit of mass
  uint64_t syncedVersion = 0;
  Vector3 velocityBeforeStep{0.f};
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  int wheelCount = 0;
  int groundedWheels = 0;

  // The pose of the transform's origin, as Bullet has it.
  btTransform Frame() const { return body.getWorldTransform() * Offset(-appliedCenterOfMass); }
};

// The physics sources' way into the components' private state.
struct PhysicsAccess {
  static ColliderState& State(const Collider& c) { return *c.state_; }
  static RigidbodyState& State(const Rigidbody& rb) { return *rb.state_; }
  static std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vector3& scale) {
    return c.BuildShape(scale);
  }
  static float Volume(const Collider& c, const Vector3& scale) { return c.Volume(scale); }
  static bool Convex(const Collider& c) { return c.convex(); }
  static Vector3 Center(const Collider& c) { return c.center(); }
  static const Vector3* ExplicitCenterOfMass(const Rigidbody& rb) {
    return rb.centerOfMassSet_ ? &rb.centerOfMass_ : nullptr;
  }
  static void ApplyMassProperties(Rigidbody& rb);
  static void AimProbe(WheelCollider& wheel) { wheel.AimProbe(); }
  static void ProbeGround(WheelCollider& wheel, PhysicsWorld::Impl& world, float dt) { wheel.ProbeGround(world, dt); }
  static void ApplyTireForces(WheelCollider& wheel, float dt) { wheel.ApplyTireForces(dt); }
  static WheelCollider::Simulation& Simulation(WheelCollider& wheel) { return wheel.sim_; }
};

// What moves a collider or wheel on the body it hangs from (or anywhere, with no body): a body's own
// moves leave it where it is on the body.
inline uint64_t MountVersion(const Transform& t, const Rigidbody* body) {
  return t.poseVersionRelativeTo(body ? &body->transform() : nullptr);
}

// Puts the body where its transform is, with no velocity from the jump.
void PlaceBody(RigidbodyState& bs, const Transform& t);
// |lossyScale|, which shapes are built for.
Vector3 ShapeScale(const Collider& c);
// The pose of a collider's shape: its transform's rotation at its centre.
btTransform ShapePose(const Collider& c);

}  // namespace engine
