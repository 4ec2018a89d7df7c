/*
 * Applies a timed speed or sideways effect to the car carrying the zone when a Player-tagged
 * object enters; the entering car is never changed here.
 */
#include "game/vehicle/bumper.h"

#include "engine/physics/collider.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {

void Bumper::OnTriggerEnter(engine::Collider& other) {
  if (!movementsComponent || !other.transform().gameObject().CompareTag(GameTags::Player)) return;
  if (type == BumperType::BackBumper) {
    movementsComponent->ApplyTempMultiplicator(backBumpSpeedMultiplicator, backBumpDuration);
  } else {
    SideBumper(other.GetComponent<Movements>());
  }
}

void Bumper::SideBumper(Movements* other) {
  if (!movementsComponent || !other) return;
  if (other->absDeviationAcceleration <= movementsComponent->absDeviationAcceleration) return;
  // A left zone pushes by -0.4 and a right one by +0.4 at the defaults.
  const float push = type == BumperType::LeftBumper ? -bumpDeviation : bumpDeviation;
  movementsComponent->ApplyTempDeviation(push, sideBumpTime);
}

}  // namespace game
