/*
 * Runs a car's end of race. The finish trigger or the path movement calls PlayEnd, which marks the
 * car finished and starts FinishStateJump once. That routine launches the body on an arc, waits
 * for landingOnGround, then shoves and turns the car, brakes it and reports the arrival. The label
 * code at the end serves landings during the race: it compares the place stored at take-off with
 * the one now on screen.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_car_controller.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/sound_manager.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kJumpHeight = 5.f;       // units
constexpr float kMinJumpLength = 20.f;   // units
constexpr float kMaxJumpLength = 30.f;   // units
constexpr float kJumpSoundLead = 0.15f;  // seconds
constexpr float kPoolWaitSeconds = 3.f;
constexpr float kSkidPush = 12.f;
// A driven car is braked right after the push; a car without a drive controller is not.
constexpr float kDrivenPushScale = 100.f;
constexpr float kUndrivenPushScale = 15.f;
constexpr int kFinishZoom = 25;               // degrees of field of view
constexpr float kTurnRate = 15.f;             // quarter turns per second
constexpr float kFinishBrakeTorque = 1000.f;  // newton metres
constexpr float kSkidMarkSeconds = 2.f;

// A label that is not a whole number reads as 0.
int ParseLabel(const engine::Text* label) {
  if (!label) return 0;
  const std::string_view text = label->text;
  int value = 0;
  // from_chars stops at the first character outside the number, so "3rd" gives 3; value keeps its
  // 0 when no number leads or it overflows int.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void PlaySecondary(const SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayAudioSecondary(sounds->*clip);
}

engine::Color PositionChangeColor(int current, int before) {
  if (current < before) return engine::Color::green;
  if (current > before) return engine::Color::red;
  return engine::Color::white;
}

}  // namespace

// pointReached is set by UpdateOnPathMovement near the end of the path, so touching the trigger
// earlier does nothing here.
void Movements::OnTriggerEnter(engine::Collider& other) {
  if (pointReached && other.CompareTag(GameTags::FinishTrigger)) PlayEnd();
}

void Movements::PlayEnd() {
  finished = true;
  onPath = false;
  if (carController) carController->SetEnabled(false);
  // The trigger and two distance tests in UpdateOnPathMovement can all lead here; this latch keeps
  // the jump from starting twice.
  if (playEnd) return;

  InGameUI* ui = inGameUI.get();
  if (ui) {
    if (FinishPointChecker* checker = ui->finishPointChecker.get()) {
      checker->UpdatePosition(*this);
      if (!isAiCar) checker->isPlayerAdded = true;
    }
  }
  playEnd = true;
  if (ui) ui->gameEnded = true;
  StartCoroutine(FinishStateJump());
}

engine::Routine Movements::FinishStateJump() {
  // Cleared before the launch, because a value left from an earlier landing would end the wait
  // below at once.
  landingOnGround = false;
  engine::Rigidbody* body = carRigidbody;
  if (body) {
    body->SetUseGravity(true);
    // Rotation stays frozen in the air so the car does not tumble; the flag is removed again after
    // the wait.
    body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    if (carController) {
      body->SetDrag(1.f);
      body->SetAngularDrag(0.05f);
    }
  }
  const float jumpLength = engine::Random::Range(kMinJumpLength, kMaxJumpLength);

  // A jump kMinJumpLength..kMaxJumpLength long that peaks kJumpHeight above the end of the slide, in still
  // air; a driven car's drag of 1 brings it down 8 to 13 units on, where the goal pool lies.
  const float gravity = engine::Physics::gravity().y;
  float horizontalSpeed = 0.f;
  float verticalSpeed = 0.f;
  // A height h takes sqrt(2h/g) seconds to climb and as long to fall. With gravity at -10 the rise
  // takes 1 second, the upward speed is 10, and a length of 20 to 30 over 2 seconds needs 10 to 15
  // units per second forward. Without downward gravity both speeds stay 0.
  if (gravity < 0.f) {
    const float rise = std::sqrt(-2.f * kJumpHeight / gravity);
    horizontalSpeed = jumpLength / (2.f * rise);
    verticalSpeed = -gravity * rise;
  }

  if (!isAiCar) {
    PlaySecondary(&SoundManager::carJump);
    co_await engine::WaitForSeconds{kJumpSoundLead};
  }
  if (body) body->SetVelocity(transform().forward() * horizontalSpeed + engine::Vec3::up * verticalSpeed);

  // Checks once per frame; the time limit lets the finish go on when no landing is reported.
  for (float waited = 0.f; !landingOnGround; waited += engine::Time::deltaTime()) {
    if (waited > kPoolWaitSeconds) {
      engine::Logger::Log("Time out breaks");
      break;
    }
    co_await engine::NextFrame{};
  }

  if (body) body->SetConstraints(body->constraints() & ~engine::RigidbodyConstraints::FreezeRotation);
  engine::Logger::Log("apply the force");
  startSkiding = true;
  StartCoroutine(DriftEffect());

  const float side = engine::Random::Range(-1.f, 1.f) > 0.f ? 1.f : -1.f;
  const float pushScale = carController ? kDrivenPushScale : kUndrivenPushScale;
  // With a forward speed of 10 the driven push is 12000 forward and 1200 sideways, the undriven
  // one 1800 and 180. As an impulse it is divided by the body's mass to give the change in speed.
  const Vector3 push =
      (transform().forward() * horizontalSpeed * kSkidPush + side * transform().right() * kSkidPush) * pushScale;
  if (body) body->AddForce(push, engine::ForceMode::Impulse);

  if (!isAiCar) {
    if (SmoothFollowCamera* camera = SmoothFollowCamera::Instance) camera->UpdateFOP(kFinishZoom);
    PlaySecondary(&SoundManager::carSkid);
  }

  const engine::Quaternion from = transform().rotation();
  const float yaw = engine::Quat::EulerAngles(from).y;
  // Pitch and roll become 0, so the car ends level. A yaw past 360 does no harm: 350 + 90 = 440 is
  // the same rotation as 80.
  const engine::Quaternion to = engine::Quat::Euler(0.f, yaw + side * 90.f, 0.f);
  for (float progress = 0.f; progress < 1.f;) {
    progress += engine::Time::deltaTime() * kTurnRate;
    const engine::Quaternion turned = engine::Quat::Slerp(from, to, progress);
    if (body) {
      body->SetRotation(turned);
    } else {
      transform().SetRotation(turned);
    }
    co_await engine::NextFrame{};
  }

  if (carController) carController->ApplyBrakes(kFinishBrakeTorque);
  if (carSounds) {
    if (carSounds->audioSource) carSounds->audioSource->Stop();
    if (carSounds->audioSourceEvent) carSounds->audioSourceEvent->Stop();
  }
  // A wait still follows, so the routine relies on running on while the component is disabled.
  SetEnabled(false);

  if (isAiCar) {
    if (aiCarController) aiCarController->AICarReached();
  } else if (player) {
    player->PlayerCarReached();
  }

  co_await engine::WaitForSeconds{kSkidMarkSeconds};
  startSkiding = false;
}

// NextAudioDelay calls this for the player once the landing sound is over. The old place comes
// from positionInt, which StartFly stores, and the new one from the label on screen.
void Movements::PositionTextAnimation() {
  InGameUI* ui = inGameUI.get();
  if (!ui) return;
  engine::Text* shownPosition = ui->positionText2.get();
  engine::Text* last = ui->lastPosition.get();
  engine::Text* lastSuffix = ui->lastPositionSufix.get();
  engine::Text* current = ui->currentPosition.get();
  engine::Text* currentSuffix = ui->currentPositionSufix.get();

  if (last) last->text = std::to_string(ui->positionInt);
  if (lastSuffix) lastSuffix->text = OrdinalSuffix(ui->positionInt);

  if (current && shownPosition) current->text = shownPosition->text;
  if (engine::ParticleSystem* puff = ui->positionPuff.get()) puff->Play();
  currentPos = ParseLabel(shownPosition);

  // No take-off position yet: the landing position is the one to compare with.
  if (ui->positionInt == 0) {
    ui->positionInt = ParseLabel(shownPosition);
    if (lastSuffix) lastSuffix->text = OrdinalSuffix(ui->positionInt);
  }

  if (current) current->gameObject().SetActive(true);
  if (currentSuffix) currentSuffix->text = OrdinalSuffix(currentPos);

  const engine::Color change = PositionChangeColor(currentPos, ui->positionInt);
  if (current) current->color = change;
  if (currentSuffix) currentSuffix->color = change;
}

std::string Movements::OrdinalSuffix(int position) {
  // The last two digits decide, as 11, 12 and 13 take "th": 111 gives "th" but 21 gives "st".
  // Taking the remainder before abs keeps the most negative int from overflowing.
  const int lastTwo = std::abs(position % 100);
  if (lastTwo >= 11 && lastTwo <= 13) return "th";
  switch (lastTwo % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

}  // namespace game
