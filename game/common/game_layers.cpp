#include "game/common/game_layers.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace game {

void GameLayers::NameLayers() {
  engine::Physics::SetLayerName(Car, "Car");
  engine::Physics::SetLayerName(Toboggan, "Toboggan");
  engine::Physics::SetLayerName(Trigger, "Trigger");
  engine::Physics::SetLayerName(Ground, "Ground");
  // A ghosted car (new, or just respawned) passes through the other cars and through other ghosts.
  engine::Physics::IgnoreLayerCollision(Trigger, Car);
  engine::Physics::IgnoreLayerCollision(Trigger, Trigger);
  engine::Physics::SetLayerName(Bumper, "Bumper");
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
    if (layer != Car) engine::Physics::IgnoreLayerCollision(Bumper, layer);
  }
}

}  // namespace game
