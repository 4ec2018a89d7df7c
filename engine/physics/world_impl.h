#pragma once
// The Bullet world of a scene and the registry of its physics components. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/box_mesh_contacts.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/sphere_box_touch.h"
#include "engine/physics/sphere_mesh_contacts.h"

namespace engine {

class Scene;

// Which targets a query or a wheel ray accepts.
struct QueryFilter {
  int layerMask = Physics::AllLayers;
  bool hitTriggers = false;
  const Rigidbody* ignoreBody = nullptr;

  bool Accepts(const Collider& c) const;
};

struct CastResult {
  Collider* collider = nullptr;
  float fraction = 1.f;
  Vector3 point{0.f};
  Vector3 normal{0.f};
};

// Layers through the collision matrix, no pair within one body, and no pair that nothing could come
// of: at least one side must be a moving body, or a trigger with a body on either side.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
  explicit Impl(Scene& scene);
  ~Impl();

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  // The collider's shape, placement, trigger flag or attachment may have changed.
  void Refresh(Collider& c);
  // Layer, kind or collision matrix changed: the Bullet object is added again with its new filter.
  void RefreshFilter(Collider& c);
  void RefreshFilter(Rigidbody& rb);
  // Children, centre of mass or mass changed.
  void RebuildCompound(Rigidbody& rb);
  // The wheel moved on its car, or onto another one.
  void Resolve(WheelCollider& wheel);

  void Step(float dt);
  // Bodies and colliders take their transforms' poses. Queries run it after registrations, so that a
  // collider placed after it was created is found where it now stands.
  void SyncTransforms();
  // Triggers on bodies that moved in the last step go where their bodies now stand, for a query that
  // may find them before the next sync.
  void CatchUpTriggers();

  // The nearest accepted hit on the segment.
  bool Cast(const btVector3& from, const btVector3& to, const QueryFilter& filter, CastResult& result) const;
  // Before the wheels' rays of a step: for each body with wheels, one broadphase query around all of its
  // wheels' rays finds what they may hit.
  void GatherWheelCandidates();
  // A wheel's ray against what GatherWheelCandidates found for its body (and filter): the same hit as
  // Cast, as it meets the same objects in the same order.
  bool CastWheelRay(const btVector3& from, const btVector3& to, const QueryFilter& filter, CastResult& result) const;
  // How far a query from `origin` may need to reach: to the far side of everything in the world.
  float Reach(const Vector3& origin, float maxDistance) const;

  Scene& scene;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  MeshContacts sphereMeshContacts{dispatcher, SPHERE_SHAPE_PROXYTYPE, MakeSphereMeshAlgorithm};
  MeshContacts boxMeshContacts{dispatcher, BOX_SHAPE_PROXYTYPE, MakeBoxMeshAlgorithm};
  SphereBoxTouch sphereBoxTouch{dispatcher, configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter pairFilter;
  ContactTracker contacts;
  std::vector<Collider*> colliders;  // registration order
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  struct WheelGroup {
    const Rigidbody* body = nullptr;
    int mask = 0;
    btVector3 min{0, 0, 0};
    btVector3 max{0, 0, 0};
    std::vector<const btDbvtNode*> leaves;  // broadphase leaves in ray-test order
  };
  std::vector<WheelGroup> wheelGroups;  // kept between steps, so that a step allocates nothing
  size_t wheelGroupCount = 0;
  mutable size_t lastWheelGroup = 0;  // where the last wheel ray found its group
  uint64_t layerRevision = 0;
  bool closed = false;
  bool unsynced = false;        // something registered since the last sync
  bool triggersBehind = false;  // triggers on bodies that moved in the last step wait for the next sync
  Vector3 gravity{0.f};

 private:
  Rigidbody* FindBody(const Collider& c) const;
  Rigidbody* FindBody(const Transform& t) const;
  void Attach(Collider& c, Rigidbody* rb);
  void Detach(Collider& c);
  void EnsureShape(Collider& c);
  void PlaceObject(Collider& c);
  void AddObject(Collider& c);
  void AddBody(Rigidbody& rb);
  void ReattachAll();
  void ResolveWheels();
  void ApplyMoves();
  void KeepAwakeOrLetRest(RigidbodyState& bs);
  void PrepareBodies(float dt);
  void SimulateWheels(float dt);
  void WriteBack();
};

// Broadphase group and mask of a layer.
int LayerGroup(int layer);

}  // namespace engine
