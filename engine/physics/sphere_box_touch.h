#pragma once
// Spheres against boxes where one side is a trigger (a car's ground sphere against the other cars and
// the finish area): only whether they touch, found from the box's nearest point instead of Bullet's
// general convex search. Every other sphere-box pair keeps Bullet's algorithm. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

class SphereBoxTouch {
 public:
  SphereBoxTouch(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
  SphereBoxTouch(const SphereBoxTouch&) = delete;
  SphereBoxTouch& operator=(const SphereBoxTouch&) = delete;

 private:
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* bullet = nullptr;  // for pairs that collide
  };
  CreateFunc create_;
};

}  // namespace engine
