#pragma once
// Which bodies Bullet solves together, and so wakes together. Physics sources only.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet joins two bodies in one island as soon as their bounding boxes overlap, and an island with an
// awake body in it wakes whole: a car passing close by a resting ball would wake it without touching it,
// and on the slide's slope the ball would roll away. Here a sleeping body joins an island only through a
// contact; awake bodies join as Bullet joins them.
class ContactIslands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

 private:
  bool Touching(const btBroadphasePair& pair);

  btManifoldArray manifolds_;  // kept between steps, so that a step allocates nothing
};

}  // namespace engine
