/*
 * Answers whether a sphere touches a box for pairs with a trigger, and leaves the rest to Bullet.
 * SphereBoxTouch registers one creation function with the dispatcher for both type orders; that
 * function picks the algorithm when Bullet creates one for a pair, and SphereBoxAlgorithm then
 * recomputes the pair's manifold on each call. The dispatcher keeps a pointer into this object, so
 * the object must outlive the dispatcher's use of it.
 */
#include "engine/physics/sphere_box_touch.h"

#include <new>

#include "engine/physics/pair_manifold.h"

namespace engine {
namespace {

// Bullet's convex search sees a box as its inner box grown by its margin, corners rounded, and a sphere
// as its centre grown by its radius; the pair touches when the centre comes within both of the inner box.
// The pair's manifold holds one point at that separation, or none.
class SphereBoxAlgorithm : public PairManifoldAlgorithm {
 public:
  using PairManifoldAlgorithm::PairManifoldAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphereSide = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* boxSide = sphereFirst ? body1 : body0;
    const auto& sphere = *static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxSide->getCollisionShape());

    result->setPersistentManifold(manifold_);
    // The sphere goes first whatever order Bullet passed, which matches the normal below, pointing
    // from box to sphere.
    manifold_->setBodies(sphereSide->getCollisionObject(), boxSide->getCollisionObject());
    manifold_->clearManifold();
    const btTransform& boxPose = boxSide->getWorldTransform();
    const btVector3 centre = boxPose.invXform(sphereSide->getWorldTransform().getOrigin());
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    btVector3 nearest = centre;
    // Clamps the centre into the inner box. With half extents of 1, margin 0.04, radius 0.5 and
    // the centre at (1.3, 0, 0), nearest is (1, 0, 0), distance 0.3 and separation -0.24, a touch.
    nearest.setMax(-half);
    nearest.setMin(half);
    const btVector3 away = centre - nearest;
    const btScalar distance = away.length();
    const btScalar separation = distance - box.getMargin() - sphere.getRadius();
    if (separation > 0.f) return;
    // A centre inside the inner box has no direction away from it, so the box's own Y axis stands
    // in and no division by zero occurs.
    const btVector3 normal = boxPose.getBasis() * (distance > SIMD_EPSILON ? away / distance : btVector3(0, 1, 0));
    result->addContactPoint(normal, boxPose * nearest + normal * box.getMargin(), separation);
  }
};

}  // namespace

SphereBoxTouch::SphereBoxTouch(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
  create_.bullet = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &create_);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &create_);
}

btCollisionAlgorithm* SphereBoxTouch::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                           const btCollisionObjectWrapper* body0,
                                                                           const btCollisionObjectWrapper* body1) {
  if (!IsTriggerPair(body0, body1)) return bullet->CreateCollisionAlgorithm(info, body0, body1);
  const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* sphere = sphereFirst ? body0 : body1;
  const btCollisionObjectWrapper* box = sphereFirst ? body1 : body0;
  // Bullet destroys the algorithm and returns its memory to the dispatcher, so the memory must
  // come from there.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
  return new (memory) SphereBoxAlgorithm(info, sphere->getCollisionObject(), box->getCollisionObject());
}

}  // namespace engine
