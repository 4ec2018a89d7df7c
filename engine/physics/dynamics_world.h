#pragma once
// Bullet's world as the engine runs it. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/contact_islands.h"
#include "engine/physics/physics_state.h"

namespace engine {

// Bullet's world with three changes:
// - Bullet refreshes the broadphase box of every active object before it searches for pairs. An object
//   the engine placed since the last search (a trigger following its car) already has its box where it
//   stands, and is passed over.
// - A placed object's leaf in the broadphase tree reaches a few steps ahead along its motion, so that it
//   is not taken out of the tree and put back every step; pairs are dispatched only while the objects'
//   own boxes overlap.
// - Its islands are the `ContactIslands`, so that a sleeping body wakes only through a contact.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

  void updateAabbs() override;
  // The object's box is refreshed where it stands now; its leaf is moved only once the box leaves it.
  void RefreshBox(btCollisionObject& object, PhysicsHost& host);
  // It goes into the broadphase anew, with a box Bullet makes.
  static void ForgetBox(PhysicsHost& host) { host.boxRefreshedFor = UINT64_MAX; }

 private:
  ContactIslands islands_;
  uint64_t nextSearch_ = 0;
};

}  // namespace engine
