/*
 * Gives the physics engine names for four of the layers; the Water layer gets none here.
 */
#include "game/track/game_layers.h"

#include "engine/physics/physics.h"

namespace game {

void GameLayers::NameLayers() {
  engine::Physics::SetLayerName(Car, "Car");
  engine::Physics::SetLayerName(Toboggan, "Toboggan");
  engine::Physics::SetLayerName(Trigger, "Trigger");
  engine::Physics::SetLayerName(Ground, "Ground");
}

}  // namespace game
