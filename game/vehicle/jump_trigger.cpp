/*
 * Looks for Movements on the entering collider's parents, since the collider may sit on a child of
 * the car, and hands it both tuning values.
 */
#include "game/vehicle/jump_trigger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/vehicle/movements.h"

namespace game {

void JumpTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::Logger::Log("jump trigger " + other.name());
  if (Movements* movements = other.GetComponentInParent<Movements>()) {
    movements->Jump(_jumpHeight, _forwardSpeed);
  } else {
    engine::Logger::Log("jump - Movements not found");
  }
}

}  // namespace game
