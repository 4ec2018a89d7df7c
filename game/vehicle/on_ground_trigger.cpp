#include "game/vehicle/on_ground_trigger.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {

namespace {
// The car settles onto the slide during the first seconds of the race; reports wait until then.
constexpr float kHoldAfterStartSeconds = 2.f;
}  // namespace

void OnGroundTrigger::Awake() {
  if (!movements) movements = GetComponentInParent<Movements>();
}

void OnGroundTrigger::Start() { StartCoroutine(ReleaseAfterStart()); }

engine::Routine OnGroundTrigger::ReleaseAfterStart() {
  while (!Movements::Moving) co_await engine::WaitForFixedUpdate{};
  co_await engine::WaitForSeconds{kHoldAfterStartSeconds};
  holdTheChange = false;
}

void OnGroundTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::Logger::Log("about to hit " + other.name());
  if (other.CompareTag(GameTags::Toboggan)) Report(true);
  if (other.CompareTag(GameTags::Finish) && movements) {
    movements->RigidBodyGravity(true);
    movements->SetEnabled(false);
    // The car now stands on its wheels on the ground, so its body never touches it and the landing
    // probe stops with `Movements`: the player's car is told here, or its race would never end. Past the
    // end of the slide the finish sequence decides instead.
    if (Player* player = movements->player; player && !movements->finished) {
      player->ReportContact(std::string(GameTags::Finish), engine::Vec3::up, other.ClosestPoint(transform().position()),
                            nullptr);
    }
  }
}

void OnGroundTrigger::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag(GameTags::Toboggan)) Report(true);
}

void OnGroundTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(GameTags::Toboggan)) Report(false);
}

void OnGroundTrigger::Report(bool onTrack) {
  if (holdTheChange) return;
  if (movements) movements->carIsOnTrack = onTrack;
  if (shadows) shadows->SetActive(onTrack);
}

}  // namespace game
