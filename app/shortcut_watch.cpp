#include "app/shortcut_watch.h"

#include "engine/physics/collider.h"
#include "game/ai/ai_car_controller.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace app {
namespace {

// A car that touched the water is reported as it enters the volume, so it is at its edge, not inside.
constexpr float kWaterMargin = 2.f;

bool InWater(const engine::Scene& scene, const engine::Vector3& position) {
  for (const auto& object : scene.objects()) {
    if (object->isDestroyed() || !object->CompareTag(game::GameTags::Water)) continue;
    for (const engine::Collider* collider : object->GetComponents<engine::Collider>()) {
      engine::Bounds bounds = collider->bounds();
      bounds.extents += engine::Vector3(kWaterMargin);
      if (bounds.Contains(position)) return true;
    }
  }
  return false;
}

}  // namespace

void ShortcutWatch::Observe(engine::Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (object->isDestroyed()) continue;
    const game::AICarController* driver = object->GetComponent<game::AICarController>();
    if (!driver) continue;
    // The spawner sets the jump budget in the frame that creates the car, before the first look.
    Car& car = cars_.try_emplace(object->GetInstanceID(), Car{.jumpsLeft = driver->maxJumpCount}).first->second;
    if (driver->maxJumpCount < car.jumpsLeft) {
      tally_.attempts += car.jumpsLeft - driver->maxJumpCount;
      car.jumpsLeft = driver->maxJumpCount;
      if (car.stage == Stage::Cruising) car.stage = Stage::Swerving;
    }
    const game::Movements* movements = driver->movements;
    if (!movements) continue;
    if (car.stage == Stage::Swerving && !movements->onPath) {
      ++tally_.flights;
      car.stage = Stage::Flying;
      continue;
    }
    if (car.stage != Stage::Flying) continue;
    // Pool and finish first: a landing on something other than the slide also sets onPath.
    if (driver->isPooled) {
      ++tally_.pool;
    } else if (driver->isFinished) {
      ++(InWater(scene, object->transform().position()) ? tally_.water : tally_.ground);
    } else if (movements->onPath) {
      ++tally_.slide;
    } else {
      continue;
    }
    car.stage = Stage::Cruising;
  }
}

}  // namespace app
