#include "engine/physics/box_mesh_contacts.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cfloat>
#include <new>

namespace engine {
namespace {

// Bullet drops a triangle whose plane passes the whole box by more than the contact threshold, after
// finding it in world space. Most triangles near a car riding on its wheels are such. This test finds
// them in the mesh's own frame with a few products and hands Bullet every other triangle, in the order
// they come, so the contacts are Bullet's own. Its margin is far above what the two computations' rounding
// can differ by (both grow with the distance from the world's origin and with the box's reach over the
// triangle's shortest edge), so no triangle Bullet would keep is left out.
struct NearTriangles : btTriangleCallback {
  NearTriangles(btConvexTriangleCallback& bulletCallback, const btBoxShape& box, const btTransform& boxPose,
                const btTransform& meshPose, btScalar contactThreshold)
      : bullet(bulletCallback), threshold(contactThreshold) {
    const btTransform boxInMesh = meshPose.inverseTimes(boxPose);
    centre = boxInMesh.getOrigin();
    for (int i = 0; i < 3; ++i) axes[i] = boxInMesh.getBasis().getColumn(i);
    halfExtents = box.getHalfExtentsWithMargin();
    reach = halfExtents.length();
    worldScale = std::max(meshPose.getOrigin().length(), boxPose.getOrigin().length()) + reach;
  }

  void processTriangle(btVector3* corners, int part, int index) override {
    if (!TestTriangleAgainstAabb2(corners, bullet.getAabbMin(), bullet.getAabbMax())) return;
    const btVector3 edge1 = corners[1] - corners[0];
    const btVector3 edge2 = corners[2] - corners[0];
    const btVector3 normal = edge1.cross(edge2);
    const btScalar shortestEdge2 = std::min({edge1.length2(), edge2.length2(), (corners[2] - corners[1]).length2()});
    const btScalar normalLength2 = normal.length2();
    if (shortestEdge2 > kTinyEdge2 && normalLength2 > kTinyEdge2 * kTinyEdge2) {
      const btVector3 toCentre = centre - corners[0];
      // The box's clearance from the triangle's plane, times the normal's length.
      const btScalar clearance = btFabs(normal.dot(toCentre)) - (btFabs(normal.dot(axes[0])) * halfExtents.x() +
                                                                 btFabs(normal.dot(axes[1])) * halfExtents.y() +
                                                                 btFabs(normal.dot(axes[2])) * halfExtents.z());
      if (clearance > 0.f) {
        const btScalar distance = toCentre.length() + reach;  // how far the box reaches from the corner, or more
        const btScalar localScale = corners[0].length() + distance;
        const btScalar lever = 1.f + distance / btSqrt(shortestEdge2);
        const btScalar slack = kRoundingFactor * FLT_EPSILON * (worldScale + localScale) * lever + kTinyEdge2;
        if (clearance > (threshold + slack) * btSqrt(normalLength2)) return;
      }
    }
    bullet.processTriangle(corners, part, index);
  }

  static constexpr btScalar kTinyEdge2 = 1e-6f;
  static constexpr btScalar kRoundingFactor = 64.f;

  btConvexTriangleCallback& bullet;
  btScalar threshold;
  btVector3 centre{0, 0, 0};  // the box in the mesh's frame
  btVector3 axes[3];
  btVector3 halfExtents{0, 0, 0};
  btScalar reach = 0.f;
  btScalar worldScale = 0.f;
};

class BoxMeshAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* box,
                   const btCollisionObjectWrapper* mesh)
      : btActivatingCollisionAlgorithm(info, box, mesh), triangles_(info.m_dispatcher1, box, mesh, false) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* boxSide = boxFirst ? body0 : body1;
    const btCollisionObjectWrapper* meshSide = boxFirst ? body1 : body0;
    const auto& mesh = *static_cast<const btConcaveShape*>(meshSide->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxSide->getCollisionShape());

    result->setPersistentManifold(triangles_.m_manifoldPtr);
    triangles_.setTimeStepAndCounters(mesh.getMargin(), info, boxSide, meshSide, result);
    triangles_.m_manifoldPtr->setBodies(boxSide->getCollisionObject(), meshSide->getCollisionObject());
    NearTriangles near(triangles_, box, boxSide->getWorldTransform(), meshSide->getWorldTransform(),
                       triangles_.m_manifoldPtr->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold);
    mesh.processAllTriangles(&near, triangles_.getAabbMin(), triangles_.getAabbMax());
    result->refreshContactPoints();
    triangles_.clearWrapperData();
  }

  // Races step discretely: Bullet asks no time of impact of them.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.f;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
  }

 private:
  btConvexTriangleCallback triangles_;  // owns the pair's manifold, as Bullet's own algorithm does
};

}  // namespace

btCollisionAlgorithm* MakeBoxMeshAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* mesh) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshAlgorithm));
  return new (memory) BoxMeshAlgorithm(info, box, mesh);
}

}  // namespace engine
