#pragma once
// Pair algorithms of one convex shape type against triangle meshes. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Makes the algorithm of a pair of the shape and a mesh, whichever order the pair came in.
using MakeMeshPairAlgorithm = btCollisionAlgorithm* (*)(btCollisionAlgorithmConstructionInfo& info,
                                                        const btCollisionObjectWrapper* shapeSide,
                                                        const btCollisionObjectWrapper* meshSide);

// Puts an algorithm in place for both orders of a shape type and each kind of triangle mesh.
class MeshContacts {
 public:
  MeshContacts(btCollisionDispatcher& dispatcher, int shapeType, MakeMeshPairAlgorithm make);
  MeshContacts(const MeshContacts&) = delete;
  MeshContacts& operator=(const MeshContacts&) = delete;

 private:
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    int shapeType = 0;
    MakeMeshPairAlgorithm make = nullptr;
  };
  CreateFunc create_;
};

}  // namespace engine
