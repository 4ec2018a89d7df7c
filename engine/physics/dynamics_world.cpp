#include "engine/physics/dynamics_world.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {
namespace {

// How many steps of its last step's motion a placed object's broadphase box reaches ahead, and the slack
// around it. The box then holds for a few steps and the object keeps its leaf in Bullet's tree; the
// narrowphase still decides from the shape where the object stands whether it touches anything. A jump
// (a car put back on the slide) reaches no further than a fast car does.
constexpr btScalar kStepsAhead = 4;
constexpr btScalar kMostAhead = 3;
constexpr btScalar kSlack = 0.05f;

// Broadphase boxes hold each object's own box (the leaves in the tree may reach further), so a pair whose
// boxes part is no pair yet: it has no contacts, as a pair Bullet has just found has none.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy& a = *pair.m_pProxy0;
  const btBroadphaseProxy& b = *pair.m_pProxy1;
  if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  } else if (pair.m_algorithm) {
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
}

}  // namespace

// Bullet's world makes its own island manager; ours takes its place.
DynamicsWorld::DynamicsWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
  dispatcher->setNearCallback(NearCallback);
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
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  low -= reach;
  high += reach;
  const btVector3 moved = host.boxRefreshedFor + 1 == nextSearch_ ? low - host.boxLow : btVector3(0, 0, 0);
  host.boxLow = low;
  host.boxRefreshedFor = nextSearch_;
  // Bullet keeps an object in its moving set only while its box is set every step; a box the leaf holds
  // leaves the tree as it is.
  auto& proxy = *static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  if (proxy.leaf->volume.Contain(btDbvtVolume::FromMM(low, high))) {
    getBroadphase()->setAabb(&proxy, low, high, m_dispatcher1);
    return;
  }
  btVector3 leafLow = low, leafHigh = high;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar ahead = std::clamp(moved[axis] * kStepsAhead, -kMostAhead, kMostAhead);
    (ahead > 0 ? leafHigh : leafLow)[axis] += ahead;
  }
  const btVector3 slack(kSlack, kSlack, kSlack);
  getBroadphase()->setAabb(&proxy, leafLow - slack, leafHigh + slack, m_dispatcher1);
  proxy.m_aabbMin = low;
  proxy.m_aabbMax = high;
}

}  // namespace engine
