#pragma once
// Boxes against triangle meshes (the car bodies over the slide): Bullet's own convex-against-mesh contacts,
// with the triangles that cannot touch the box left out before Bullet's test of each triangle. Physics
// sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

struct BoxMeshCreateFunc : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};

// Puts the box-mesh path in place for both orders of a box and each kind of triangle mesh.
class BoxMeshContacts {
 public:
  explicit BoxMeshContacts(btCollisionDispatcher& dispatcher);

 private:
  BoxMeshCreateFunc create_;
};

}  // namespace engine
