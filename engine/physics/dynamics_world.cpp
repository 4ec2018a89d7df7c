#include "engine/physics/dynamics_world.h"

namespace engine {

// Bullet's world makes its own island manager; ours takes its place.
DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    if (HostOf(object).boxRefreshedFor != nextSearch_) updateSingleAabb(object);
  }
  ++nextSearch_;
}

void DynamicsWorld::RefreshBox(btCollisionObject& object, PhysicsHost& host) {
  updateSingleAabb(&object);
  host.boxRefreshedFor = nextSearch_;
}

}  // namespace engine
