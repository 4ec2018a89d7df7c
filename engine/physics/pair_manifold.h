#pragma once
// The engine's own pair algorithms: each keeps its pair's one manifold, made with it and released with
// it. Races step discretely, so Bullet asks them no time of impact. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Whether a pair only asks if it touches: one side passes through everything.
inline bool IsTriggerPair(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  return !a->getCollisionObject()->hasContactResponse() || !b->getCollisionObject()->hasContactResponse();
}

class PairManifoldAlgorithm : public btCollisionAlgorithm {
 public:
  PairManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject* first,
                        const btCollisionObject* second)
      : btCollisionAlgorithm(info), manifold_(m_dispatcher->getNewManifold(first, second)) {}
  ~PairManifoldAlgorithm() override {
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
  }
  PairManifoldAlgorithm(const PairManifoldAlgorithm&) = delete;
  PairManifoldAlgorithm& operator=(const PairManifoldAlgorithm&) = delete;

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

 protected:
  btPersistentManifold* const manifold_;
};

}  // namespace engine
