// Ray, sphere and overlap queries on a scene's world.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/world_impl.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Turns the public query arguments into a filter. Collide accepts triggers whatever the global
// setting is, UseGlobal reads that setting at the moment of the call, and other values leave
// triggers out. No body is ignored here; the wheels build their own filters for that.
QueryFilter FilterFor(int layerMask, QueryTriggerInteraction triggers) {
  bool hit = triggers == QueryTriggerInteraction::Collide ||
             (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
  return {layerMask, hit, nullptr};
}

// The coarse test, made before any shape is looked at. An object that stands for a single collider
// is decided here for good. One without a single collider is let through, since its colliders may
// differ in layer, and the hit callbacks must then ask the filter again about the collider
// actually hit.
bool ObjectMayPass(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
  const PhysicsHost& host = HostOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (filter.ignoreBody && host.body == filter.ignoreBody) return false;
  return !host.single || filter.Accepts(*host.single);
}

// Bullet reports a compound child by its index, as the triangle of shape part -1.
Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // The triangle index counts as a child index only when the shape part is -1. A mesh hit on
  // triangle 57 comes with another shape part and so maps to index 0, as does a hit with no shape
  // info.
  return HostOf(object).ColliderAt(info && info->m_shapePart == -1 ? info->m_triangleIndex : 0);
}

struct Hit {
  Collider* collider;
  float fraction;
  btVector3 normal;
};

// Collects a ray's hits in one of two ways: with no list it keeps the nearest hit, and with a list
// it stores every accepted hit, unsorted and possibly several for one collider. The filter and the
// list are borrowed and must outlive this object.
struct RayHits : btCollisionWorld::RayResultCallback {
  RayHits(const QueryFilter& f, std::vector<Hit>* every) : filter(f), all(every) {
    // Bullet's default caster stops about a centimetre short on large boxes; wheels need better.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(filter, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderOf(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the unchanged fraction lets the ray pass through a rejected collider, so that
    // something behind it can still be hit.
    if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The closest fraction is deliberately not lowered here. If a hit at 0.3 were to lower it, a
    // later object at 0.7 would be culled and missing from the list.
    if (all) {
      all->push_back({c, r.m_hitFraction, normal});
      return m_closestHitFraction;
    }
    // Lowering the fraction makes later tests skip whatever is farther away. There is no
    // comparison here, so callers must offer only hits that are no farther than the current one,
    // as RayAgainstBoxes does with its own check.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    nearest = {c, r.m_hitFraction, normal};
    return r.m_hitFraction;
  }

  const QueryFilter& filter;
  std::vector<Hit>* all;
  Hit nearest{nullptr, 1.f, btVector3(0, 0, 0)};
};

struct SweepHit : btCollisionWorld::ConvexResultCallback {
  explicit SweepHit(const QueryFilter& f) : filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(filter, proxy); }

  // Keeps the nearest accepted hit of a moving shape. As with rays, a rejected collider leaves the
  // fraction alone and so does not block what lies behind it.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = ColliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;  // world space for sweeps
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  const QueryFilter& filter;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const QueryFilter& f, const btCollisionObject& p) : filter(f), probe(p) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(filter, proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A contact point can be reported while the surfaces are still apart. A positive distance is
    // such a gap, while zero or a negative one is touching or overlapping.
    if (point.getDistance() > 0.f) return 0.f;
    // The probe may come as either object of the pair, so the other side and its index have to be
    // picked to match. One collider can be added several times, once per contact point;
    // OverlapSphere removes the repeats.
    bool probeFirst = w0->getCollisionObject() == &probe;
    Collider* c = HostOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject())
                      .ColliderAt(probeFirst ? index1 : index0);
    if (c && filter.Accepts(*c)) found.push_back(c);
    return 0.f;
  }

  const QueryFilter& filter;
  const btCollisionObject& probe;
  std::vector<Collider*> found;
};

// Expects a distance already in world units. A zero normal is passed on as it is, because
// normalising it would divide by zero.
void Fill(RaycastHit& out, Collider* c, const Vector3& point, const btVector3& normal, float distance) {
  out.point = point;
  out.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
  out.distance = distance;
  out.collider = Ref<Collider>(c);
  out.rigidbody = Ref<Rigidbody>(PhysicsAccess::State(*c).body);
}

// A usable direction, or false for a zero or broken one.
bool Direction(const Vector3& direction, Vector3& unit) {
  float length = Vector::Magnitude(direction);
  // Written as a negated comparison so that NaN fails too; the second test catches infinite
  // lengths. On failure `unit` is left unset, so callers must return before using it.
  if (!(length > 1e-6f) || !std::isfinite(length)) return false;
  unit = direction / length;
  return true;
}

// A world's leaves that a box overlaps, in the order its ray tests visit them (set by set, depth first,
// second child first), those a filter turns away left out.
struct LeafCollector : btDbvt::ICollide {
  LeafCollector(const QueryFilter& f, std::vector<const btDbvtNode*>& found) : filter(f), leaves(found) {}
  void Process(const btDbvtNode* leaf) override {
    // The stored pointers lead into the broadphase's own trees, so the list holds only until those
    // trees change.
    if (ObjectMayPass(filter, static_cast<const btBroadphaseProxy*>(leaf->data))) leaves.push_back(leaf);
  }
  const QueryFilter& filter;
  std::vector<const btDbvtNode*>& leaves;
};

// Inside means that no face was entered on the way: the ray starts within the box or on its
// surface. There is then no fraction or normal to give, and both outputs are left alone.
enum class Slab { Miss, Hit, Inside };

// A ray against a box, exactly, as slabs in the box's frame: the fraction where it enters and the normal
// of the face it enters by, in the world.
Slab RayIntoBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal) {
  const btVector3 start = pose.invXform(from);
  // The direction is not normalised, so the slab values are fractions of the segment, 0 at `from`
  // and 1 at `to`. Moving both ends into the box's frame does not change them.
  const btVector3 delta = pose.invXform(to) - start;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0.f;
  btScalar leave = 1.f;
  int enterAxis = -1;
  btScalar enterSign = 0.f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them and would divide by zero below. It
    // either misses outright or is not limited by this axis.
    if (delta[axis] == 0.f) {
      if (start[axis] < -half[axis] || start[axis] > half[axis]) return Slab::Miss;  // parallel and outside
      continue;
    }
    // Example: with a half extent of 1, a start at 3 and a delta of -4, near is 1 and far is 0.5.
    // They are swapped, so the ray enters at 0.5 through the positive face, and the sign becomes
    // 1.
    btScalar near = (-half[axis] - start[axis]) / delta[axis];
    btScalar far = (half[axis] - start[axis]) / delta[axis];
    btScalar sign = -1.f;
    if (near > far) {
      std::swap(near, far);
      sign = 1.f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    leave = std::min(leave, far);
    // Also rejects boxes behind the start, where far is negative and `enter` is at least 0, and
    // boxes past the end, where near exceeds the 1 that `leave` started from.
    if (enter > leave) return Slab::Miss;
  }
  if (enterAxis < 0) return Slab::Inside;
  btVector3 local(0.f, 0.f, 0.f);
  local[enterAxis] = enterSign;
  fraction = enter;
  normal = pose.getBasis() * local;
  return Slab::Hit;
}

// Boxes, and bodies made of boxes, by slabs: Bullet's cast for convex shapes is an iterative search,
// costly on the large ground and water boxes and on the cars, and a little short of their faces. False
// when Bullet is to test the object instead: another shape, or a ray that starts inside a box.
bool RayAgainstBoxes(const btCollisionObject& object, const btVector3& from, const btVector3& to, RayHits& ray) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  btScalar fraction = 1.f;
  btVector3 normal(0.f, 0.f, 0.f);
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const Slab slab = RayIntoBox(static_cast<const btBoxShape&>(shape), pose, from, to, fraction, normal);
    if (slab == Slab::Inside) return false;
    // The callback stores whatever it is given, so the comparison has to be made here. Being
    // strict, it lets the first of two equally near boxes win.
    if (slab == Slab::Hit && fraction < ray.m_closestHitFraction) {
      btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, fraction);
      ray.addSingleResult(hit, true);
    }
    return true;
  }
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  // All children are checked before any hit is reported, because returning false hands the whole
  // object to Bullet, which tests the boxes among them as well.
  for (int child = 0; child < compound.getNumChildShapes(); ++child) {
    if (compound.getChildShape(child)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  }
  for (int child = 0; child < compound.getNumChildShapes(); ++child) {
    const Slab slab = RayIntoBox(static_cast<const btBoxShape&>(*compound.getChildShape(child)),
                                 pose * compound.getChildTransform(child), from, to, fraction, normal);
    // Earlier children may already have reported hits. That does no harm when only the nearest is
    // kept: Bullet goes over the whole compound again, and the fraction already reached still
    // limits it.
    if (slab == Slab::Inside) return false;
    if (slab == Slab::Hit && fraction < ray.m_closestHitFraction) {
      // As Bullet names a compound's child: shape part -1, the child's index as the triangle.
      btCollisionWorld::LocalShapeInfo part{-1, child};
      btCollisionWorld::LocalRayResult hit(&object, &part, normal, fraction);
      ray.addSingleResult(hit, true);
    }
  }
  return true;
}

// A ray's set-up for the broadphase as btCollisionWorld::rayTest makes it, and each object's own test.
struct WorldRay : btBroadphaseRayCallback {
  WorldRay(const btVector3& start, const btVector3& end, RayHits& hits) : from(start), to(end), ray(hits) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 direction = to - from;
    direction.normalize();
    for (int axis = 0; axis < 3; ++axis) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero. The
      // two ends must differ, since the direction is normalised: the queries turn away zero
      // lengths, and a wheel's minimum radius gives its ray some length.
      m_rayDirectionInverse[axis] =
          direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0.0;
    }
    // The length of the segment. The bounding box tests measure in distance along the unit
    // direction, whereas hits are measured in fractions from 0 to 1.
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start, so further objects are not tested.
    if (ray.m_closestHitFraction == btScalar(0.f)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (ray.needsCollision(object->getBroadphaseHandle())) Test(*object);
    return true;
  }

  void Test(btCollisionObject& object) {
    if (RayAgainstBoxes(object, from, to, ray)) return;
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, object.getCollisionShape(), object.getWorldTransform(),
                                    ray);
  }

  btVector3 from;
  btVector3 to;
  btTransform fromPose;
  btTransform toPose;
  RayHits& ray;
};

// Leaves `result` untouched when nothing was hit. The point is worked out from the ray and the
// fraction, so it always lies on the ray itself.
bool Nearest(const RayHits& ray, const btVector3& from, const btVector3& to, CastResult& result) {
  if (!ray.nearest.collider) return false;
  result.collider = ray.nearest.collider;
  result.fraction = ray.nearest.fraction;
  result.point = FromBt(from.lerp(to, ray.nearest.fraction));
  result.normal = FromBt(ray.nearest.normal.fuzzyZero() ? ray.nearest.normal : ray.nearest.normal.normalized());
  return true;
}

}  // namespace

// The public queries reach the world through here, so that they see current poses. Triggers are
// brought up to date only for queries that can find them, which spares the others the work.
PhysicsWorld::Impl& PhysicsWorld::Synced(bool findsTriggers) const {
  if (impl_->unsynced) impl_->SyncTransforms();
  if (findsTriggers && impl_->triggersBehind) impl_->CatchUpTriggers();
  return *impl_;
}

float PhysicsWorld::Impl::Reach(const Vector3& origin, float maxDistance) const {
  // Zero, negative and NaN distances all give 0, which the callers treat as no hit.
  if (!(maxDistance > 0.f)) return 0.f;
  // An endless ray still ends: beyond the last object there is nothing to hit, and a short ray keeps
  // the hit point precise.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  btVector3 o = ToBt(origin);
  // Takes the farther bound on each axis. Example: from the origin, with bounds from (-10, 0, 0)
  // to (30, 40, 0), this is (30, 40, 0) with length 50, so an endless ray is cut to 51 and a ray
  // of 20 stays at 20.
  btVector3 far(std::max(std::abs(lo.x() - o.x()), std::abs(hi.x() - o.x())),
                std::max(std::abs(lo.y() - o.y()), std::abs(hi.y() - o.y())),
                std::max(std::abs(lo.z() - o.z()), std::abs(hi.z() - o.z())));
  return std::min(maxDistance, far.length() + 1.f);
}

bool PhysicsWorld::Impl::Cast(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                              CastResult& result) const {
  RayHits ray(filter, nullptr);
  WorldRay walk(from, to, ray);
  // The walk keeps its stacks in the broadphase; a query changes nothing else there.
  const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, walk);
  return Nearest(ray, from, to, result);
}

// Reads the rays that AimProbe stored, so it must run after the wheels have aimed and before the
// first CastWheelRay of the step. The broadphase must not change in between, as the groups keep
// pointers into it.
void PhysicsWorld::Impl::GatherWheelCandidates() {
  // A little slack, so that no leaf a ray's own test would take lies outside the box by rounding.
  const btVector3 slack(0.01f, 0.01f, 0.01f);
  // Only the count is reset. The entries stay, so their leaf lists keep the memory they already
  // have.
  wheelGroupCount = 0;
  for (WheelCollider* w : wheels) {
    const auto& sim = PhysicsAccess::Simulation(*w);
    // A wheel without a body gets no group; CastWheelRay sends its ray through Cast.
    if (!sim.body) continue;
    const btVector3 from = ToBt(sim.probeFrom);
    const btVector3 to = ToBt(sim.probeTo);
    // A car's wheels come one after another: its group is mostly the last one.
    WheelGroup* group = nullptr;
    for (size_t k = wheelGroupCount; k-- > 0 && !group;) {
      if (wheelGroups[k].body == sim.body && wheelGroups[k].mask == sim.probeMask) group = &wheelGroups[k];
    }
    if (!group) {
      if (wheelGroupCount == wheelGroups.size()) wheelGroups.emplace_back();
      group = &wheelGroups[wheelGroupCount++];
      group->body = sim.body;
      group->mask = sim.probeMask;
      // A reused entry still holds the bounds of an earlier step, so the box starts again as a
      // single point.
      group->min = from;
      group->max = from;
    }
    // The box grows around both ends of each ray. With wheels at x -1 and 1, it also covers what
    // lies between them, so a gathered leaf is only a candidate, and CastWheelRay tests it against
    // the single ray.
    group->min.setMin(from);
    group->min.setMin(to);
    group->max.setMax(from);
    group->max.setMax(to);
  }
  for (size_t k = 0; k < wheelGroupCount; ++k) {
    WheelGroup& group = wheelGroups[k];
    group.leaves.clear();
    const QueryFilter filter{group.mask, false, group.body};
    LeafCollector collector(filter, group.leaves);
    const btDbvtVolume box = btDbvtVolume::FromMM(group.min - slack, group.max + slack);
    // The order of the leaves matters when two objects are hit at the same fraction, since the
    // first one met can win.
    for (const btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, box, collector);
  }
}

// As btCollisionWorld::rayTest does it: the same ray set-up and leaf test, then each object's own test.
bool PhysicsWorld::Impl::CastWheelRay(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                                      CastResult& result) const {
  // The wheels cast in the order their groups were made: the group of the last ray is the first guess.
  const auto matches = [&filter](const WheelGroup& g) {
    // The groups were gathered with triggers left out, so a filter that wants triggers cannot use
    // them.
    return g.body == filter.ignoreBody && g.mask == filter.layerMask && !filter.hitTriggers;
  };
  const WheelGroup* group = nullptr;
  // The remembered index may come from a step with more groups, so it is checked against the count
  // before use.
  if (filter.ignoreBody && lastWheelGroup < wheelGroupCount && matches(wheelGroups[lastWheelGroup])) {
    group = &wheelGroups[lastWheelGroup];
  }
  for (size_t k = 0; k < wheelGroupCount && !group && filter.ignoreBody; ++k) {
    if (matches(wheelGroups[k])) {
      group = &wheelGroups[k];
      lastWheelGroup = k;
    }
  }
  if (!group) return Cast(from, to, filter, result);
  RayHits ray(filter, nullptr);
  WorldRay walk(from, to, ray);
  for (const btDbvtNode* leaf : group->leaves) {
    btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
    btScalar tmin = 1.f;
    // Skips leaves that the shared box took in but this ray does not reach. The entry distance
    // written to `tmin` is not used.
    if (!btRayAabb2(from, walk.m_rayDirectionInverse, walk.m_signs, bounds, tmin, 0.f, walk.m_lambda_max)) continue;
    if (ray.m_closestHitFraction == btScalar(0.f)) break;
    // The object filter is not asked again, because LeafCollector applied the same body and mask.
    // Single children of a compound are still filtered when their hits are reported.
    walk.Test(*static_cast<btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
  }
  return Nearest(ray, from, to, result);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) const {
  Vector3 unit;
  if (!Direction(direction, unit)) return false;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  Impl& impl = Synced(filter.hitTriggers);
  // Must follow the sync, because the reach is measured from the broadphase bounds, which the sync
  // can move.
  float length = impl.Reach(origin, maxDistance);
  if (!(length > 0.f)) return false;
  CastResult result;
  if (!impl.Cast(ToBt(origin), ToBt(origin + unit * length), filter, result)) return false;
  // The fraction is relative to the shortened ray, not to `maxDistance`: with a length of 51, a
  // fraction of 0.5 is a distance of 25.5.
  if (hit) Fill(*hit, result.collider, result.point, ToBt(result.normal), result.fraction * length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) const {
  std::vector<RaycastHit> out;
  Vector3 unit;
  if (!Direction(direction, unit)) return out;
  QueryFilter filter = FilterFor(layerMask, triggers);
  Impl& impl = Synced(filter.hitTriggers);
  float length = impl.Reach(origin, maxDistance);
  if (!(length > 0.f)) return out;
  std::vector<Hit> hits;
  RayHits ray(filter, &hits);
  // Goes through Bullet's own ray test, so boxes are tested by Bullet here and not as slabs.
  impl.world.rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
  // Nearest first, one hit per collider (a mesh reports every triangle the ray crosses).
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  std::vector<Collider*> seen;
  for (const Hit& h : hits) {
    // As the hits are sorted, the first one seen for a collider is its nearest. Hits on A at 0.2,
    // B at 0.4 and A at 0.6 give A, then B.
    if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
    seen.push_back(h.collider);
    RaycastHit& r = out.emplace_back();
    Fill(r, h.collider, origin + unit * (h.fraction * length), h.normal, h.fraction * length);
  }
  return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) const {
  Vector3 unit;
  // The negated comparison turns away NaN as well as negative radii. A radius of zero is allowed
  // and becomes a tiny sphere below.
  if (!Direction(direction, unit) || !(radius >= 0.f)) return false;
  QueryFilter filter = FilterFor(layerMask, triggers);
  Impl& impl = Synced(filter.hitTriggers);
  float length = impl.Reach(origin, maxDistance);
  if (!(length > 0.f)) return false;
  btSphereShape sphere(std::max(radius, 1e-4f));
  SweepHit sweep(filter);
  btTransform from = Offset(origin);
  btTransform to = Offset(origin + unit * length);
  impl.world.convexSweepTest(&sphere, from, to, sweep);
  if (!sweep.collider) return false;
  // The distance is how far the sphere's centre travels, not how far away the contact point is: a
  // sphere of radius 0.5 dropped from height 3 onto a floor at 0 gives about 2.5.
  if (hit) Fill(*hit, sweep.collider, FromBt(sweep.point), sweep.normal, sweep.m_closestHitFraction * length);
  return true;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                       QueryTriggerInteraction triggers) const {
  std::vector<Ref<Collider>> out;
  if (!(radius >= 0.f)) return out;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives on the stack and is never added to the world; it only lends its shape and pose
  // to the contact test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Offset(position));
  QueryFilter filter = FilterFor(layerMask, triggers);
  Overlaps overlaps(filter, probe);
  Synced(filter.hitTriggers).world.contactTest(&probe, overlaps);
  auto& found = overlaps.found;
  // Removing repeats needs equal entries side by side. Sorting by instance ID does that and keeps
  // the result independent of the order in which contacts were found.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (Collider* c : found) out.emplace_back(c);
  return out;
}

}  // namespace engine
