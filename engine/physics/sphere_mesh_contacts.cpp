#include "engine/physics/sphere_mesh_contacts.h"

#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

namespace engine {
namespace {

// Each triangle in reach adds its point to the pair's manifold, in the order and with the arithmetic of
// Bullet's sphere-triangle algorithm, so that races come out the same.
struct TriangleContacts : btTriangleCallback {
  TriangleContacts(btSphereShape& sphereShape, const btCollisionObjectWrapper& meshWrapper, btManifoldResult& manifold,
                   btScalar contactThreshold)
      : sphere(sphereShape), meshSide(meshWrapper), result(manifold), threshold(contactThreshold) {}

  void processTriangle(btVector3* corners, int part, int index) override {
    if (!TestTriangleAgainstAabb2(corners, aabbMin, aabbMax)) return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    SphereTriangleDetector detector(&sphere, &triangle, threshold);
    btVector3 point, normal;
    btScalar timeOfImpact = 1.f;
    btScalar depth = 0.f;
    if (!detector.collide(centre, point, normal, depth, timeOfImpact, threshold)) return;
    if (result.getBody0Internal() == meshSide.getCollisionObject()) {
      result.setShapeIdentifiersA(part, index);
    } else {
      result.setShapeIdentifiersB(part, index);
    }
    const btTransform& meshPose = meshSide.getWorldTransform();
    result.addContactPoint(meshPose.getBasis() * normal, meshPose * point, depth);
  }

  btSphereShape& sphere;
  const btCollisionObjectWrapper& meshSide;
  btManifoldResult& result;
  btScalar threshold;
  btVector3 centre{0, 0, 0};  // in the mesh's frame
  btVector3 aabbMin{0, 0, 0};
  btVector3 aabbMax{0, 0, 0};
};

class SphereMeshAlgorithm : public btCollisionAlgorithm {
 public:
  SphereMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject* sphere,
                      const btCollisionObject* mesh)
      : btCollisionAlgorithm(info), manifold_(m_dispatcher->getNewManifold(sphere, mesh)) {}
  ~SphereMeshAlgorithm() override {
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphereSide = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* meshSide = sphereFirst ? body1 : body0;
    auto& sphere = const_cast<btSphereShape&>(*static_cast<const btSphereShape*>(sphereSide->getCollisionShape()));
    const auto& mesh = *static_cast<const btConcaveShape*>(meshSide->getCollisionShape());

    result->setPersistentManifold(manifold_);
    manifold_->setBodies(sphereSide->getCollisionObject(), meshSide->getCollisionObject());
    TriangleContacts contacts(sphere, *meshSide, *result,
                              manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold);
    const btTransform& meshPose = meshSide->getWorldTransform();
    const btTransform& spherePose = sphereSide->getWorldTransform();
    contacts.centre = meshPose.inverseTimes(spherePose).getOrigin();
    sphere.getAabb(meshPose.inverse() * spherePose, contacts.aabbMin, contacts.aabbMax);
    const btScalar margin = mesh.getMargin() + result->m_closestPointDistanceThreshold;
    const btVector3 extra(margin, margin, margin);
    contacts.aabbMin -= extra;
    contacts.aabbMax += extra;
    mesh.processAllTriangles(&contacts, contacts.aabbMin, contacts.aabbMax);
    result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.f;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

 private:
  btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* MakeSphereMeshAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                              const btCollisionObjectWrapper* sphere,
                                              const btCollisionObjectWrapper* mesh) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereMeshAlgorithm));
  return new (memory) SphereMeshAlgorithm(info, sphere->getCollisionObject(), mesh->getCollisionObject());
}

}  // namespace engine
