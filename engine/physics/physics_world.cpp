/*
 * Keeps a Bullet world in step with a scene's bodies, colliders and wheels. A collider hangs from
 * the nearest registered body at or above it in the hierarchy: a solid convex one becomes a child
 * of that body's compound, any other gets a collision object of its own. A step first takes
 * changed settings and game-moved transforms into Bullet, then applies requested moves, wheels and
 * drag, simulates, writes poses back to the transforms and finally dispatches contacts. Version
 * numbers recorded at each sync tell moves made by game code from those that physics wrote.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

template <class T>
void Erase(std::vector<T*>& list, const T* item) {
  // Keeps the order of the remaining items, which matters for a body's colliders: their positions
  // are the compound's child indices. An absent item changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Tolerates rounding, so that a recomputed placement does not rebuild a compound. The dot product
// is the cosine of half the angle between the poses, so 1e-6 allows about 0.003 radians, and its
// absolute value is taken because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  constexpr float kDistance = 1e-5f;
  constexpr float kAlignment = 1e-6f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kDistance * kDistance) return false;
  return 1.f - std::abs(a.getRotation().dot(b.getRotation())) < kAlignment;
}

btTransform TransformPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Materials combine by their mean, which the game's tuning assumes; Bullet would multiply them.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Frictions of 0.4 and 0.8 give 0.6 here, where a product would give 0.32.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

// An invalid layer counts as layer 0. Layer 31 becomes the sign bit of the int, which still works
// as a mask.
int LayerGroup(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount ? static_cast<int>(1u << layer) : 1; }

Vector3 ShapeScale(const Collider& c) { return glm::abs(c.transform().lossyScale()); }

// The pose carries no scale, since a Bullet transform should be rigid; the scale goes into the
// shape itself through ShapeScale.
btTransform ShapePose(const Collider& c) {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(PhysicsAccess::Center(c)), t.rotation());
}

// Relies on RebuildCompound adding children in the order of the body's collider list. A child
// index outside that list gives null, while an object with a single collider ignores the index.
Collider* PhysicsHost::ColliderAt(int child) const {
  if (single) return single;
  if (!body) return nullptr;
  const auto& list = PhysicsAccess::State(*body).colliders;
  return child >= 0 && child < static_cast<int>(list.size()) ? list[static_cast<size_t>(child)] : nullptr;
}

bool QueryFilter::Accepts(const Collider& c) const {
  if ((layerMask & LayerGroup(c.gameObject().layer())) == 0) return false;
  if (c.isTrigger() && !hitTriggers) return false;
  // Without an ignoreBody this test passes; with one, colliders attached to that body are skipped,
  // its triggers included.
  return !ignoreBody || PhysicsAccess::State(c).body != ignoreBody;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Both sides must accept the other's layer.
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
    return false;
  }
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const PhysicsHost& h0 = HostOf(o0);
  const PhysicsHost& h1 = HostOf(o1);
  // Parts of one body do not meet each other, such as a car's compound and a trigger mounted on
  // the car.
  if (h0.body && h0.body == h1.body) return false;
  if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) return true;
  // Neither object is dynamic from here on, so the pair matters just for trigger events, and then
  // one side must belong to a body. A kinematic platform entering a static trigger counts; a
  // static trigger touching a static wall does not.
  bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
  return trigger && (h0.body || h1.body);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::Close() {
  // From here on Step returns at once, and removing a collider no longer reports to the contacts.
  impl_->closed = true;
  impl_->contacts.Clear();
}

// A scene's world is made on its first use, here where the scene's side of it meets the physics types.
PhysicsWorld& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
  return static_cast<PhysicsWorld&>(*physics_);
}

PhysicsWorld::Impl::Impl(Scene& owner) : scene(owner) {
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Static objects are refreshed when they move; Bullet need not recompute them every step.
  world.setForceUpdateAllAabbs(false);
  // Objects moved between steps (cars teleported by the game, their triggers following) find their new
  // pairs once, in the step, rather than on every move.
  broadphase.m_deferedcollide = true;
  // Gravity and the matrix revision are remembered so that Step can notice a change and pass it
  // on.
  gravity = Physics::gravity();
  world.setGravity(ToBt(gravity));
  layerRevision = Physics::layerCollisionRevision();
  // These callbacks are globals of Bullet, so they apply to every Bullet world in the process.
  gCalculateCombinedFrictionCallback = MeanFriction;
  gCalculateCombinedRestitutionCallback = MeanRestitution;
}

PhysicsWorld::Impl::~Impl() {
  contacts.Clear();
  // Objects moved to another scene keep their physics there.
  std::vector<Rigidbody*> movedBodies;
  std::vector<Collider*> movedColliders;
  std::vector<WheelCollider*> movedWheels;
  auto moved = [this](const Component& c) { return &c.gameObject().scene() != &scene; };
  for (WheelCollider* w : wheels) {
    // Wheels let go of their bodies without counting down; the bodies' wheel counts are zeroed
    // below.
    PhysicsAccess::Simulation(*w) = {};
    if (moved(*w)) movedWheels.push_back(w);
  }
  for (Collider* c : colliders) {
    ColliderState& st = PhysicsAccess::State(*c);
    if (!st.inCompound && st.object->getBroadphaseHandle()) world.removeCollisionObject(st.object.get());
    // Registration must be cleared before the object is added elsewhere, because Add returns early
    // for a collider that still has a world.
    st.world = nullptr;
    st.body = nullptr;
    st.host.body = nullptr;
    st.inCompound = false;
    ++st.serial;
    if (moved(*c)) movedColliders.push_back(c);
  }
  for (Rigidbody* rb : bodies) {
    RigidbodyState& bs = PhysicsAccess::State(*rb);
    world.removeRigidBody(&bs.body);
    bs.colliders.clear();
    // The compound does not own its child shapes, the colliders do, so no pointer to them may stay
    // behind.
    while (bs.compound.getNumChildShapes() > 0)
      bs.compound.removeChildShapeByIndex(bs.compound.getNumChildShapes() - 1);
    bs.world = nullptr;
    bs.wheelCount = 0;
    if (moved(*rb)) movedBodies.push_back(rb);
  }
  // Bodies go first, so that the colliders and wheels that follow find them when they look for
  // what they hang from.
  for (Rigidbody* rb : movedBodies) rb->gameObject().scene().physics().impl().Add(*rb);
  for (Collider* c : movedColliders) c->gameObject().scene().physics().impl().Add(*c);
  for (WheelCollider* w : movedWheels) w->gameObject().scene().physics().impl().Add(*w);
}

Rigidbody* PhysicsWorld::Impl::FindBody(const Transform& from) const {
  // The search starts at the object itself and climbs to the root. Bodies not registered in this
  // world are passed over, which the removal of a body depends on.
  for (const Transform* t = &from; t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && PhysicsAccess::State(*rb).world == this) return rb;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& c) const { return FindBody(c.transform()); }

void PhysicsWorld::Impl::Add(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  if (st.world) return;
  st.world = this;
  ++st.serial;
  colliders.push_back(&c);
  unsynced = true;
  Attach(c, FindBody(c));
  st.syncedVersion = c.transform().poseVersion();
  // Taken after Attach, because the mount version is relative to the body that Attach has just
  // set.
  st.syncedMountVersion = MountVersion(c.transform(), st.body);
  st.syncedScaleVersion = c.transform().scaleVersion();
}

void PhysicsWorld::Impl::Remove(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  if (st.world != this) return;
  Erase(colliders, &c);
  Detach(c);
  st.world = nullptr;
  ++st.serial;
  // Last: the other sides' Exit callbacks may change anything.
  if (!closed) contacts.Forget(c);
}

void PhysicsWorld::Impl::Attach(Collider& c, Rigidbody* rb) {
  ColliderState& st = PhysicsAccess::State(c);
  st.body = rb;
  st.host.body = rb;
  // A solid convex collider shares in the body's mass and contacts through the compound. A trigger
  // or a concave mesh keeps its own object, so a car's box goes into the compound while a trigger
  // on the same car does not.
  if (rb && !c.isTrigger() && PhysicsAccess::Convex(c)) {
    st.inCompound = true;
    PhysicsAccess::State(*rb).colliders.push_back(&c);
    RebuildCompound(*rb);
    return;
  }
  if (rb && !rb->isKinematic() && !PhysicsAccess::Convex(c)) {
    EngineLog::Warning("mesh collider on '" + c.gameObject().name() +
                       "' moves with a dynamic body but takes no part in its dynamics");
  }
  st.inCompound = false;
  AddObject(c);
}

void PhysicsWorld::Impl::Detach(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  if (st.inCompound) {
    Rigidbody* rb = st.body;
    // Leaves the list first, so that the rebuild finds the remaining colliders alone and shifts
    // the centre of mass and inertia to them.
    Erase(PhysicsAccess::State(*rb).colliders, &c);
    st.inCompound = false;
    RebuildCompound(*rb);
  } else if (st.object && st.object->getBroadphaseHandle()) {
    world.removeCollisionObject(st.object.get());
  }
  st.body = nullptr;
  st.host.body = nullptr;
}

void PhysicsWorld::Impl::EnsureShape(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  Vector3 scale = ShapeScale(c);
  if (st.shape && !st.shapeDirty && scale == st.shapeScale) return;
  // Replacing the shape frees the old one, so whatever still points at it must be given the new
  // one before Bullet next uses it. RebuildCompound empties the compound beforehand; Refresh sets
  // the object's shape right after.
  st.shape = PhysicsAccess::BuildShape(c, scale);
  st.shapeScale = scale;
  st.shapeDirty = false;
}

void PhysicsWorld::Impl::AddObject(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  EnsureShape(c);
  if (!st.object) {
    st.object = std::make_unique<btCollisionObject>();
    st.object->setUserPointer(&st.host);
    // The object and its host are made once and kept through later detaching, so the user pointer
    // stays valid as long as this state does.
    st.host.single = &c;
  }
  btCollisionObject& o = *st.object;
  // An object that hangs from a body follows it as kinematic; one without a body is static.
  int flags = st.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setCollisionShape(st.shape.get());
  o.setFriction(c.material().friction);
  o.setRestitution(c.material().bounciness);
  // Static objects sleep so that Bullet leaves their pairs with other static objects alone.
  o.forceActivationState(st.body ? ACTIVE_TAG : ISLAND_SLEEPING);
  // Placed before it is added, so that its first broadphase box is already at the right spot.
  // Having no proxy yet, it skips the box refresh in PlaceObject.
  PlaceObject(c);
  DynamicsWorld::ForgetBox(st.host);
  int layer = c.gameObject().layer();
  world.addCollisionObject(&o, LayerGroup(layer), Physics::GetLayerCollisionMask(layer));
}

void PhysicsWorld::Impl::PlaceObject(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  btCollisionObject& o = *st.object;
  btTransform pose = ShapePose(c);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  if (o.getBroadphaseHandle()) world.RefreshBox(o, st.host);
}

void PhysicsWorld::Impl::Refresh(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  if (st.world != this) return;
  // The body a collider hangs from changes only with a parent (or with a body coming or going, which
  // reattaches every collider), so a mere move keeps it.
  const uint64_t scaleVersion = c.transform().scaleVersion();
  const bool rescaled = scaleVersion != st.syncedScaleVersion;
  Rigidbody* rb = rescaled ? FindBody(c) : st.body;
  st.syncedScaleVersion = scaleVersion;
  // Worked out afresh on each call, since the collider may have become a trigger or stopped being
  // one.
  bool wantCompound = rb && !c.isTrigger() && PhysicsAccess::Convex(c);
  if (rb != st.body || wantCompound != st.inCompound) {
    Detach(c);
    Attach(c, rb);
  } else if (st.inCompound) {
    // Measured in the body's frame, so a collider that merely rode along with its body compares
    // equal and the compound is left alone.
    btTransform placement = TransformPose(rb->transform()).inverse() * ShapePose(c);
    if (st.shapeDirty || ShapeScale(c) != st.shapeScale || !SamePose(placement, st.placement)) RebuildCompound(*rb);
  } else {
    // A mere move (a trigger following its car) keeps the shape: its scale is read only after a change.
    btCollisionShape* before = st.shape.get();
    if (!st.shape || st.shapeDirty || rescaled) EnsureShape(c);
    // Comparing addresses is enough: a new shape is built while the old one still exists, so the
    // two cannot share an address.
    if (st.shape.get() != before) {
      st.object->setCollisionShape(st.shape.get());
      // Cached pairs hold collision algorithms chosen for the old shape, so they are dropped and
      // made again.
      world.getPairCache()->cleanProxyFromPairs(st.object->getBroadphaseHandle(), &dispatcher);
    }
    st.object->setFriction(c.material().friction);
    st.object->setRestitution(c.material().bounciness);
    PlaceObject(c);
  }
  st.syncedVersion = c.transform().poseVersion();
  st.syncedMountVersion = MountVersion(c.transform(), st.body);
}

void PhysicsWorld::Impl::RefreshFilter(Collider& c) {
  ColliderState& st = PhysicsAccess::State(c);
  if (st.world != this) return;
  // Bullet stores group and mask when an object is added, so a new filter needs the object taken
  // out and put back. This also looks up the body again.
  Detach(c);
  Attach(c, FindBody(c));
}

void PhysicsWorld::Impl::RefreshFilter(Rigidbody& rb) {
  RigidbodyState& bs = PhysicsAccess::State(rb);
  if (bs.world != this) return;
  // Removing the body also drops its existing pairs, which are then found anew under the current
  // mask.
  world.removeRigidBody(&bs.body);
  AddBody(rb);
}

void PhysicsWorld::Impl::RebuildCompound(Rigidbody& rb) {
  RigidbodyState& bs = PhysicsAccess::State(rb);
  // Read before the centre of mass changes: the transform's origin must stay where it is while the
  // Bullet body's own origin shifts below.
  btTransform frame = bs.Frame();
  while (bs.compound.getNumChildShapes() > 0) bs.compound.removeChildShapeByIndex(bs.compound.getNumChildShapes() - 1);

  btTransform inverseFrame = TransformPose(rb.transform()).inverse();
  float totalVolume = 0.f;
  Vector3 weighted{0.f};
  std::vector<float> volumes;
  volumes.reserve(bs.colliders.size());
  for (Collider* c : bs.colliders) {
    ColliderState& st = PhysicsAccess::State(*c);
    EnsureShape(*c);
    st.placement = inverseFrame * ShapePose(*c);
    float volume = PhysicsAccess::Volume(*c, st.shapeScale);
    volumes.push_back(volume);
    totalVolume += volume;
    // Parts weigh by volume, as if of one density. Volumes of 1 at x = 0 and 3 at x = 2 put the
    // centre at x = 6 / 4 = 1.5.
    weighted += FromBt(st.placement.getOrigin()) * volume;
  }
  const Vector3* set = PhysicsAccess::ExplicitCenterOfMass(rb);
  // A centre set by game code wins; with no volume at all the centre falls back to the transform's
  // origin.
  Vector3 com = set ? *set : totalVolume > 0.f ? weighted / totalVolume : Vec3::zero;

  // Inertia of the parts about the centre of mass; the body keeps only its diagonal.
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  const size_t count = bs.colliders.size();
  for (size_t i = 0; i < count; ++i) {
    ColliderState& st = PhysicsAccess::State(*bs.colliders[i]);
    // Bullet takes a body's origin as its centre of mass, so the children are shifted back by that
    // centre.
    btTransform child = Offset(-com) * st.placement;
    bs.compound.addChildShape(child, st.shape.get());
    // The part's fraction of a total mass of 1. With no volume to go by the parts share equally,
    // four of them getting 0.25 apiece.
    float share = totalVolume > 0.f ? volumes[i] / totalVolume : 1.f / static_cast<float>(count);
    btVector3 local;
    st.shape->calculateLocalInertia(share, local);
    const btMatrix3x3& r = child.getBasis();
    const btVector3& d = child.getOrigin();
    // The parallel axis term for a part whose centre lies at d. With d = (2, 0, 0) its diagonal is
    // (0, 4, 4): no extra resistance about x, four times the share about y and z.
    btMatrix3x3 offset(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                       d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                       d.dot(d) - d.z() * d.z());
    // Turns the part's own diagonal inertia into the body's axes.
    btMatrix3x3 part = r.scaled(local) * r.transpose();
    for (int row = 0; row < 3; ++row) inertia[row] += part[row] + offset[row] * share;
  }
  bs.compound.recalculateLocalAabb();
  // A body without colliders still gets a nonzero inertia, so that it can turn at a finite rate.
  bs.unitInertia = count > 0 ? btVector3(inertia[0][0], inertia[1][1], inertia[2][2]) : btVector3(0.1f, 0.1f, 0.1f);
  bs.appliedCenterOfMass = com;

  // Back from the transform's origin to the new centre of mass. Setting both poses below keeps
  // Bullet from seeing the shift as motion.
  btTransform pose = frame * Offset(com);
  bs.body.setWorldTransform(pose);
  bs.body.setInterpolationWorldTransform(pose);
  // A compound has one material for the whole body, and the first collider in the list supplies
  // it.
  PhysicMaterial material = count > 0 ? bs.colliders.front()->material() : PhysicMaterial{};
  bs.body.setFriction(material.friction);
  bs.body.setRestitution(material.bounciness);
  PhysicsAccess::ApplyMassProperties(rb);
  // There is no proxy while the body is outside the world, as when its colliders are detached
  // after its removal.
  if (bs.body.getBroadphaseHandle()) world.updateSingleAabb(&bs.body);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  int layer = rb.gameObject().layer();
  world.addRigidBody(&PhysicsAccess::State(rb).body, LayerGroup(layer), Physics::GetLayerCollisionMask(layer));
}

void PhysicsWorld::Impl::Add(Rigidbody& rb) {
  RigidbodyState& bs = PhysicsAccess::State(rb);
  if (bs.world) return;
  // Set before the colliders are reattached, since FindBody accepts just the bodies of this world.
  bs.world = this;
  bodies.push_back(&rb);
  unsynced = true;
  PlaceBody(bs, rb.transform());
  AddBody(rb);
  // Colliders below this body may have been static or hung from a body higher up; they move over
  // here.
  ReattachAll();
  // Needed even when no collider came over, since an empty body must have its mass properties set
  // too.
  RebuildCompound(rb);
  ResolveWheels();
}

void PhysicsWorld::Impl::Remove(Rigidbody& rb) {
  RigidbodyState& bs = PhysicsAccess::State(rb);
  if (bs.world != this) return;
  // Cleared first, so that the searches below pass this body over and its colliders go to the next
  // body above, or become static.
  bs.world = nullptr;
  Erase(bodies, &rb);
  world.removeRigidBody(&bs.body);
  ReattachAll();
  ResolveWheels();
}

// Colliders whose body changed (a body came or went) move to their new host.
void PhysicsWorld::Impl::ReattachAll() {
  for (Collider* c : colliders) {
    Rigidbody* rb = FindBody(*c);
    // Colliders that keep their body are left alone. Detach and Attach change the bodies' lists,
    // not the one walked here.
    if (rb == PhysicsAccess::State(*c).body) continue;
    Detach(*c);
    Attach(*c, rb);
  }
}

void PhysicsWorld::Impl::Add(WheelCollider& wheel) {
  auto& sim = PhysicsAccess::Simulation(wheel);
  if (sim.world) return;
  sim.world = this;
  wheels.push_back(&wheel);
  unsynced = true;
  Resolve(wheel);
}

void PhysicsWorld::Impl::Remove(WheelCollider& wheel) {
  auto& sim = PhysicsAccess::Simulation(wheel);
  if (sim.world != this) return;
  // Counted down before the reset below, which forgets the body.
  if (sim.body) --PhysicsAccess::State(*sim.body).wheelCount;
  Erase(wheels, &wheel);
  sim = {};
}

void PhysicsWorld::Impl::ResolveWheels() {
  for (WheelCollider* w : wheels) Resolve(*w);
}

// Finds the wheel's body and where on it the wheel sits.
void PhysicsWorld::Impl::Resolve(WheelCollider& wheel) {
  auto& sim = PhysicsAccess::Simulation(wheel);
  Rigidbody* rb = FindBody(wheel.transform());
  if (rb != sim.body) {
    if (sim.body && PhysicsAccess::State(*sim.body).world == this) --PhysicsAccess::State(*sim.body).wheelCount;
    if (rb) ++PhysicsAccess::State(*rb).wheelCount;
    sim.body = rb;
  }
  const Transform& t = wheel.transform();
  // Recorded with or without a body, so that the next sync resolves the wheel again only after a
  // move.
  sim.syncedVersion = MountVersion(t, rb);
  if (!rb) return;
  // The mount is held in the body's frame and stays valid while the body drives, until the wheel
  // moves on the body.
  btTransform mount = TransformPose(rb->transform()).inverse() * ToBt(t.TransformPoint(wheel.center()), t.rotation());
  sim.mountPosition = FromBt(mount.getOrigin());
  sim.mountRotation = FromBt(mount.getRotation());
}

void PhysicsWorld::Impl::Step(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (closed || !(dt > 0.f)) return;
  if (layerRevision != Physics::layerCollisionRevision()) {
    layerRevision = Physics::layerCollisionRevision();
    for (Rigidbody* rb : bodies) RefreshFilter(*rb);
    for (Collider* c : colliders) {
      // Compound children are filtered through their body's proxy, which the loop above has
      // already renewed.
      if (!PhysicsAccess::State(*c).inCompound) RefreshFilter(*c);
    }
  }
  if (Vector3 g = Physics::gravity(); g != gravity) {
    gravity = g;
    world.setGravity(ToBt(g));
  }
  SyncTransforms();
  // Follows the sync, so a requested move starts from where game code last put the body, and wins
  // over it.
  ApplyMoves();
  SimulateWheels(dt);
  PrepareBodies(dt);
  // One substep of exactly dt: step lengths are the caller's business, and Bullet neither splits
  // the time nor carries any over.
  world.stepSimulation(dt, 1, dt);
  WriteBack();
  // Gathered after the poses are written back, so that the callbacks see the transforms of this
  // step. Dispatch comes last because callbacks may change bodies and colliders.
  contacts.Gather(dispatcher);
  contacts.Dispatch();
}

// Transforms moved by game code since the last sync teleport their bodies and colliders.
void PhysicsWorld::Impl::SyncTransforms() {
  unsynced = false;
  triggersBehind = false;
  // Bodies go before colliders: rebuilding a compound keeps the body's frame as Bullet has it,
  // which must already be the new one.
  for (Rigidbody* rb : bodies) {
    RigidbodyState& bs = PhysicsAccess::State(*rb);
    if (rb->transform().poseVersion() == bs.syncedVersion) continue;
    PlaceBody(bs, rb->transform());
    // A resting body moved by game code wakes where it was put.
    if (!rb->isKinematic() && bs.wheelCount == 0) rb->WakeUp();
  }
  // A compound child or a wheel moves with its body; only a move on the body needs its placement again.
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider& c = *colliders[i];
    const ColliderState& st = PhysicsAccess::State(c);
    const bool moved = st.inCompound ? MountVersion(c.transform(), st.body) != st.syncedMountVersion
                                     : c.transform().poseVersion() != st.syncedVersion;
    if (st.shapeDirty || moved) Refresh(c);
  }
  for (WheelCollider* w : wheels) {
    const auto& sim = PhysicsAccess::Simulation(*w);
    if (MountVersion(w->transform(), sim.body) != sim.syncedVersion) Resolve(*w);
  }
}

void PhysicsWorld::Impl::ApplyMoves() {
  for (Rigidbody* rb : bodies) {
    RigidbodyState& bs = PhysicsAccess::State(*rb);
    // The requests stay set until WriteBack, which reads them to tell whether a kinematic body
    // moved.
    if (bs.movePosition || bs.moveRotation) {
      // Starting from the current frame, a request for a position alone keeps the rotation, and
      // the other way round.
      btTransform frame = bs.Frame();
      if (bs.movePosition) frame.setOrigin(ToBt(*bs.movePosition));
      if (bs.moveRotation) frame.setRotation(ToBt(*bs.moveRotation));
      btTransform pose = frame * Offset(bs.appliedCenterOfMass);
      bs.body.setWorldTransform(pose);
      // A kinematic body keeps its interpolation pose so that Bullet derives the move's velocity.
      if (!rb->isKinematic()) bs.body.setInterpolationWorldTransform(pose);
    }
  }
}

void PhysicsWorld::Impl::SimulateWheels(float dt) {
  if (wheels.empty()) return;
  for (Rigidbody* rb : bodies) PhysicsAccess::State(*rb).groundedWheels = 0;
  // The passes run one after another over all wheels: the probes are aimed before candidates are
  // gathered, and the ground under each wheel is probed before tire forces change any body.
  for (WheelCollider* w : wheels) PhysicsAccess::AimProbe(*w);
  GatherWheelCandidates();
  for (WheelCollider* w : wheels) PhysicsAccess::ProbeGround(*w, *this, dt);
  for (WheelCollider* w : wheels) PhysicsAccess::ApplyTireForces(*w, dt);
}

// A body on wheels (a car) never sleeps, so that it answers the first push however long it waited. Any
// other body (a ball, a barrel on the slide) falls asleep once it has rested a while, and costs nothing
// until an awake body touches it or game code pushes it or moves it.
void PhysicsWorld::Impl::KeepAwakeOrLetRest(RigidbodyState& bs) {
  btRigidBody& body = bs.body;
  if (bs.wheelCount > 0) {
    // A contact wakes a sleeping body to Bullet's timed deactivation; a car stays awake instead.
    if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    // Woken by game code: its rest starts again.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.f);
  }
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
  for (Rigidbody* rb : bodies) {
    RigidbodyState& bs = PhysicsAccess::State(*rb);
    btRigidBody& body = bs.body;
    if (rb->isKinematic() || body.getActivationState() == ISLAND_SLEEPING) {
      bs.velocityBeforeStep = FromBt(body.getLinearVelocity());
      continue;
    }
    KeepAwakeOrLetRest(bs);
    // Dividing by 1 + drag * dt slows the body without ever turning it round, however large the
    // drag. A drag of 2 at a step of 0.02 divides the speed by 1.04. The factor then zeroes the
    // axes it locks.
    btVector3 linear = body.getLinearVelocity() * (1.f / (1.f + rb->drag() * dt)) * body.getLinearFactor();
    btVector3 angular = body.getAngularVelocity() * (1.f / (1.f + rb->angularDrag() * dt)) * body.getAngularFactor();
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    // Kept after drag but before the solver, which will change the body's own velocity on impact.
    bs.velocityBeforeStep = FromBt(linear);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (Rigidbody* rb : bodies) {
    RigidbodyState& bs = PhysicsAccess::State(*rb);
    btRigidBody& body = bs.body;
    // Read before the requests are cleared; the test below depends on it.
    bool moved = bs.movePosition || bs.moveRotation;
    bs.movePosition.reset();
    bs.moveRotation.reset();
    // A kinematic body has a new pose for its transform only after a requested move, and a
    // sleeping one has not moved.
    if (rb->isKinematic() ? !moved : body.getActivationState() == ISLAND_SLEEPING) continue;
    if (!rb->isKinematic()) {
      btVector3 angular = body.getAngularVelocity();
      float limit = rb->maxAngularVelocity();
      // Scales the whole vector, so the axis of spin is kept: 14 against a limit of 7 is halved. A
      // body at rest does not get here, so the length is not zero.
      if (angular.length2() > limit * limit) body.setAngularVelocity(angular * (limit / angular.length()));
    }
    btTransform frame = bs.Frame();
    Vector3 position = FromBt(frame.getOrigin());
    Quaternion rotation = FromBt(frame.getRotation());
    Transform& t = rb->transform();
    if (t.position() != position || t.rotation() != rotation) t.SetPositionAndRotation(position, rotation);
  }
  // Record what physics wrote, so that only game code's moves count as teleports next step.
  for (Rigidbody* rb : bodies) PhysicsAccess::State(*rb).syncedVersion = rb->transform().poseVersion();
  for (Collider* c : colliders) {
    ColliderState& st = PhysicsAccess::State(*c);
    uint64_t version = c->transform().poseVersion();
    if (version == st.syncedVersion) continue;
    // Compound children were carried along by their body and need nothing but the new version.
    if (!st.inCompound && st.body) {
      // A trigger following its body is placed once a step, by the next sync, where game code leaves it.
      if (c->isTrigger()) {
        triggersBehind = true;
        // Skips the version update on purpose: the stale number makes the next sync, or
        // CatchUpTriggers, place the trigger.
        continue;
      }
      PlaceObject(*c);
    }
    st.syncedVersion = version;
  }
}

void PhysicsWorld::Impl::CatchUpTriggers() {
  triggersBehind = false;
  for (Collider* c : colliders) {
    const ColliderState& st = PhysicsAccess::State(*c);
    // Refresh records the new version, so the next step's sync does not place the same trigger
    // again unless it moves in between.
    if (c->isTrigger() && !st.inCompound && st.body && c->transform().poseVersion() != st.syncedVersion) Refresh(*c);
  }
}

}  // namespace engine
