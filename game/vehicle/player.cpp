#include "game/vehicle/player.h"

#include "engine/core/time.h"
#include "engine/scene/find_object.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

// Off the slide the drag turns the car about its own up axis; with its wings out it is first levelled.
void SteerInFlight(engine::Transform& car, const Movements& movements, float rotationControl) {
  if (movements.CarStartedFlying()) {
    car.SetEulerAngles({0.f, car.eulerAngles().y, 0.f});
    Player::onGameTutorial.Invoke(1.f, true);
  }
  car.Rotate({0.f, InputManager::FlightDrag() * rotationControl * engine::Time::deltaTime(), 0.f});
}

}  // namespace

void Player::Start() {
  if (!rb) rb = GetComponentInChildren<engine::Rigidbody>();
  movements = GetComponent<Movements>();
  inGameUi = engine::FindObjectOfType<InGameUI>();
  if (SmoothFollowCamera* camera = SmoothFollowCamera::Instance) {
    camera->target = gameObject();
    camera->carMovement = movements;
  }
  levelNo = PlayerPref::LevelNumber();
}

void Player::PlayerCarReached() {
  isPooled = true;
  if (InGameUI* ui = inGameUi.get()) ui->PlayerReachedGoal();
  if (movements) movements->SetEnabled(false);
}

void Player::Update() {
  if (!movements) return;
  if (!InputManager::Steering()) {
    deviation += (0.f - deviation) * engine::Mathf::Clamp01(engine::Time::deltaTime() * releaseHardness);
    movements->deviation = deviation;
    return;
  }
  if (!movements->onPath) {
    SteerInFlight(transform(), *movements, flyingRotationControl);
    return;
  }
  if (!movements->deviationModifAuthorization) return;
  const float target =
      engine::Mathf::Clamp(deviation + InputManager::MouseX * inputSensitivity * dragControl, -1.f, 1.f);
  deviation += engine::Mathf::Clamp01(smoothingFactor) * (target - deviation);
  movements->deviation = deviation;
  onGameTutorial.Invoke(target, movements->CarStartedFlying());
}

}  // namespace game
