#include "game/vehicle/player.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"

namespace game {

void Player::Start() {
  if (!rb) rb = GetComponentInChildren<engine::Rigidbody>();
  movements = GetComponent<Movements>();
}

void Player::Update() {
  if (!movements) return;
  const bool touching = engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0);
  if (!touching) {
    deviation += (0.f - deviation) * engine::Mathf::Clamp01(engine::Time::deltaTime() * releaseHardness);
    movements->deviation = deviation;
    return;
  }
  if (!movements->onPath || !movements->deviationModifAuthorization) return;
  const float target =
      engine::Mathf::Clamp(deviation + InputManager::MouseX * inputSensitivity * dragControl, -1.f, 1.f);
  deviation += engine::Mathf::Clamp01(smoothingFactor) * (target - deviation);
  movements->deviation = deviation;
}

}  // namespace game
