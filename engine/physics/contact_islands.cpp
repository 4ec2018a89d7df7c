/*
 * Fills the union-find from which Bullet forms its islands, using the overlapping pairs of the
 * broadphase. A pair with a sleeping body counts only when Touching finds a contact point in one
 * of its manifolds.
 */
#include "engine/physics/contact_islands.h"

namespace engine {
namespace {

bool Asleep(const btCollisionObject& o) { return o.getActivationState() == ISLAND_SLEEPING; }

}  // namespace

// Numbers the moving bodies as Bullet does, then joins the pairs that may share an island.
void ContactIslands::updateActivationState(btCollisionWorld* world, btDispatcher*) {
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  // Tags index the union-find, so they must run without gaps: moving, static, moving gives 0,
  // none, 1.
  int bodies = 0;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject& o = *objects[i];
    if (!o.isStaticOrKinematicObject()) o.setIslandTag(bodies++);
    o.setCompanionId(-1);
    o.setHitFraction(1.f);
  }
  initUnionFind(bodies);

  btOverlappingPairCache& pairs = *world->getPairCache();
  const btBroadphasePair* pair = pairs.getOverlappingPairArrayPtr();
  for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i, ++pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair->m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair->m_pProxy1->m_clientObject);
    // This also keeps static and kinematic bodies, which got no tag above, away from unite.
    if (!a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
    if ((Asleep(*a) || Asleep(*b)) && !Touching(*pair)) continue;
    getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  }
}

bool ContactIslands::Touching(const btBroadphasePair& pair) {
  // Without an algorithm the narrowphase has produced no manifolds for the pair.
  if (!pair.m_algorithm) return false;
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  for (int i = 0; i < manifolds_.size(); ++i) {
    if (manifolds_[i]->getNumContacts() > 0) return true;
  }
  return false;
}

}  // namespace engine
