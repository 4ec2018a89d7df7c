#pragma once
// Bullet's world as the engine runs it. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/contact_islands.h"
#include "engine/physics/physics_state.h"

namespace engine {

// Bullet's world with two changes:
// - Bullet refreshes the broadphase box of every active object before it searches for pairs. An object
//   the engine placed since the last search (a trigger following its car) already has its box where it
//   stands, and is passed over.
// - Its islands are the `ContactIslands`, so that a sleeping body wakes only through a contact.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

  void updateAabbs() override;
  // The object's box is refreshed where it stands now.
  void RefreshBox(btCollisionObject& object, PhysicsHost& host);
  // It goes into the broadphase anew, with a box Bullet makes.
  static void ForgetBox(PhysicsHost& host) { host.boxRefreshedFor = UINT64_MAX; }

 private:
  ContactIslands islands_;
  uint64_t nextSearch_ = 0;
};

}  // namespace engine
