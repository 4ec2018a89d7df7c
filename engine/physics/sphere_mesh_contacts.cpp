#include "engine/physics/sphere_mesh_contacts.h"

#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

#include "engine/physics/mesh_tree.h"
#include "engine/physics/pair_manifold.h"

namespace engine {
namespace {

// Each triangle in reach adds its point to the pair's manifold, in the order and with the arithmetic of
// Bullet's sphere-triangle algorithm. A trigger asks only whether the sphere touches the mesh: the first
// triangle whose point the manifold keeps at no distance settles it, and the manifold holds that point
// alone. (Given every triangle's point, the four-point manifold can keep the step before's deepest point
// over this step's, then drop it as stale, and so tell a sphere sunk deep in the slide that it has left.)
struct TriangleContacts : btTriangleCallback {
  TriangleContacts(btSphereShape& sphereShape, const btCollisionObjectWrapper& meshWrapper, btManifoldResult& manifold,
                   btScalar contactThreshold, bool touchOnly)
      : sphere(sphereShape),
        meshSide(meshWrapper),
        result(manifold),
        threshold(contactThreshold),
        onlyTouch(touchOnly) {}

  void processTriangle(btVector3* corners, int part, int index) override {
    if (touchedTriangle >= 0) return;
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
    if (!onlyTouch) return;
    result.refreshContactPoints();
    btPersistentManifold& manifold = *result.getPersistentManifold();
    if (manifold.getNumContacts() > 0 && manifold.getContactPoint(0).getDistance() <= 0.f) {
      touchedTriangle = index;
    } else {
      manifold.clearManifold();
    }
  }

  btSphereShape& sphere;
  const btCollisionObjectWrapper& meshSide;
  btManifoldResult& result;
  btScalar threshold;
  bool onlyTouch;
  btVector3 centre{0, 0, 0};  // in the mesh's frame
  btVector3 aabbMin{0, 0, 0};
  btVector3 aabbMax{0, 0, 0};
  int touchedTriangle = -1;  // a trigger's answer, once found
};

// The engine's own mesh tree under a mesh shape, scaled or not; null for any other mesh.
const MeshTreeShape* TreeOf(const btCollisionShape& shape, btVector3& scale) {
  scale.setValue(1, 1, 1);
  if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    const auto& scaled = static_cast<const btScaledBvhTriangleMeshShape&>(shape);
    scale = scaled.getLocalScaling();
    return dynamic_cast<const MeshTreeShape*>(scaled.getChildShape());
  }
  return dynamic_cast<const MeshTreeShape*>(&shape);
}

class SphereMeshAlgorithm : public PairManifoldAlgorithm {
 public:
  SphereMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject* sphere,
                      const btCollisionObject* mesh)
      : PairManifoldAlgorithm(info, sphere, mesh), tree_(TreeOf(*mesh->getCollisionShape(), treeScale_)) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphereSide = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* meshSide = sphereFirst ? body1 : body0;
    auto& sphere = const_cast<btSphereShape&>(*static_cast<const btSphereShape*>(sphereSide->getCollisionShape()));
    const auto& mesh = *static_cast<const btConcaveShape*>(meshSide->getCollisionShape());
    const bool trigger = IsTriggerPair(sphereSide, meshSide);

    result->setPersistentManifold(manifold_);
    manifold_->setBodies(sphereSide->getCollisionObject(), meshSide->getCollisionObject());
    TriangleContacts contacts(sphere, *meshSide, *result,
                              manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold,
                              trigger);
    const btTransform& meshPose = meshSide->getWorldTransform();
    const btTransform& spherePose = sphereSide->getWorldTransform();
    contacts.centre = meshPose.inverseTimes(spherePose).getOrigin();
    sphere.getAabb(meshPose.inverse() * spherePose, contacts.aabbMin, contacts.aabbMax);
    const btScalar margin = mesh.getMargin() + result->m_closestPointDistanceThreshold;
    const btVector3 extra(margin, margin, margin);
    contacts.aabbMin -= extra;
    contacts.aabbMax += extra;
    if (!trigger) {
      mesh.processAllTriangles(&contacts, contacts.aabbMin, contacts.aabbMax);
      result->refreshContactPoints();
      return;
    }
    // A car's sphere rests in the same triangle of the slide step after step: that one is tried first.
    manifold_->clearManifold();
    if (tree_ && lastTouched_ >= 0) {
      btVector3 corners[3];
      tree_->TriangleCorners(lastTouched_, corners);
      for (btVector3& corner : corners) corner *= treeScale_;
      contacts.processTriangle(corners, 0, lastTouched_);
    }
    if (contacts.touchedTriangle < 0) mesh.processAllTriangles(&contacts, contacts.aabbMin, contacts.aabbMax);
    lastTouched_ = contacts.touchedTriangle;
  }

 private:
  btVector3 treeScale_{1, 1, 1};
  const MeshTreeShape* tree_;
  int lastTouched_ = -1;  // the triangle a trigger touched last step
};

}  // namespace

btCollisionAlgorithm* MakeSphereMeshAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                              const btCollisionObjectWrapper* sphere,
                                              const btCollisionObjectWrapper* mesh) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereMeshAlgorithm));
  return new (memory) SphereMeshAlgorithm(info, sphere->getCollisionObject(), mesh->getCollisionObject());
}

}  // namespace engine
