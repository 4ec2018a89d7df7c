#pragma once
// Spheres against triangle meshes (the cars' ground triggers and the balls on the slide): the contact
// points Bullet's general convex-against-mesh path finds, found without making and freeing a collision
// algorithm for every triangle the sphere's box reaches. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

struct SphereMeshCreateFunc : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};

// Puts the sphere-mesh path in place for both orders of a sphere and each kind of triangle mesh.
class SphereMeshContacts {
 public:
  explicit SphereMeshContacts(btCollisionDispatcher& dispatcher);

 private:
  SphereMeshCreateFunc create_;
};

}  // namespace engine
