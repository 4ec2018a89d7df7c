/*
 * Turns input into steering each frame and hands the result to `movements`. Without steering input
 * the value eases back to zero; off the path the drag goes to the flight motion instead, and
 * `deviation` keeps its value.
 */
#include "game/vehicle/player.h"

#include "engine/core/time.h"
#include "engine/scene/find_object.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/flight_motion.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"

namespace game {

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
    // With a hardness of 5 and a frame of 0.02 s, a tenth of the value goes: 0.5 becomes 0.45. The
    // clamp stops a long frame from swinging past zero.
    deviation += (0.f - deviation) * engine::Mathf::Clamp01(engine::Time::deltaTime() * releaseHardness);
    movements->deviation = deviation;
    return;
  }
  if (!movements->onPath) {
    // Off the slide the drag turns the car's heading.
    if (movements->CarStartedFlying()) onGameTutorial.Invoke(1.f, true);
    if (FlightMotion* flight = movements->flight) {
      flight->Turn(InputManager::FlightDrag() * flyingRotationControl * engine::Time::deltaTime());
    }
    return;
  }
  if (!movements->deviationModifAuthorization) return;
  const float target =
      engine::Mathf::Clamp(deviation + InputManager::MouseX * inputSensitivity * dragControl, -1.f, 1.f);
  // A factor of 0.5 covers half the gap, from 0.2 to 0.4 for a target of 0.6; from 1 upwards the
  // target is taken at once.
  deviation += engine::Mathf::Clamp01(smoothingFactor) * (target - deviation);
  movements->deviation = deviation;
  onGameTutorial.Invoke(target, movements->CarStartedFlying());
}

}  // namespace game
