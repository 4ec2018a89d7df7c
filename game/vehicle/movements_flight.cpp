/*
 * Takes a car through a flight and back onto the path. StartFly switches off gravity, opens the
 * wings and starts the wing timer, plus the fly bar for the player; both last flyingTimer seconds.
 * When the wing timer runs out, gravity returns and the fall speed changes. ReturnToPath ends the
 * flight: it stops those timers by name, restores the body and the fall speed, and starts the
 * landing push, sounds and bounce.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/ai/ai_car_controller.h"
#include "game/common/play_actions.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/sound_manager.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/flight_motion.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/particle_manager.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kFlightDelayAfterTakeOff = 1.5f;  // seconds
constexpr float kZoomedOutFieldOfView = 140.f;    // degrees
constexpr float kLandedFieldOfView = 60.f;        // degrees
constexpr float kComputerFallSpeed = 30.f;        // units per second
constexpr float kPlayerFallSpeedGain = 3.f;
constexpr float kBarWarningFill = 0.3f;  // share of the flight bar
constexpr engine::Color kBarWarningColor{1.f, 0.f, 0.f, 1.f};
constexpr float kBarPulseScale = 1.15f;
constexpr float kBarPulseSeconds = 0.25f;
constexpr float kLandingPushSeconds = 0.8f;
constexpr float kLandingPushStart = 0.2f;   // share of the momentum kept
constexpr float kBounceGroundProbe = 0.2f;  // units
constexpr float kBounceSeconds = 0.5f;
constexpr float kBounceHeight = 0.2f;  // units
constexpr float kLastPositionShownSeconds = 1.f;

// A label that does not hold a whole number reads as 0, the race controller's "no position yet".
int ReadInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "3" gives 3, while "3rd" and " 3" give 0.
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(engine::Text* label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

float ClipLength(const CarSounds* sounds, const CarSounds::Clip CarSounds::*clip) {
  return sounds && sounds->*clip ? (sounds->*clip)->length() : 0.f;
}

void NudgeFieldOfView(float target, float fraction) {
  if (engine::Camera* camera = engine::Camera::main()) {
    camera->fieldOfView = engine::Mathf::Lerp(camera->fieldOfView, target, fraction);
  }
}

// The fly-timer widgets are looked up each time: the race controller may go before the flight ends.
engine::GameObject* BarGroup(const engine::Ref<InGameUI>& ui) {
  InGameUI* race = ui.get();
  return race ? race->timerProgression.get() : nullptr;
}

engine::Image* BarFill(const engine::Ref<InGameUI>& ui) {
  InGameUI* race = ui.get();
  return race ? race->timerProgressionBarFill.get() : nullptr;
}

// The bar's warning: it swells and settles back once.
void PulseBar(engine::GameObject& group) {
  // A landing can pause the last pulse halfway, so the old tween is dropped and the scale reset
  // before a new one starts.
  engine::Tween::Cancel(group);
  group.transform().SetLocalScale(engine::Vec3::one);
  engine::Tween::Scale(group, engine::Vector3(kBarPulseScale), kBarPulseSeconds, engine::Ease::OutQuad)
      .OnComplete([&group] { engine::Tween::Scale(group, engine::Vec3::one, kBarPulseSeconds, engine::Ease::InQuad); });
}

}  // namespace

// Passing true writes originalConstraints and rigidBodyDragCache to the body, so both must hold
// the car's ground values before the first flight. Passing false adds frozen rotation to whatever
// constraints are set.
void Movements::RigidBodyGravity(bool isGravity) {
  if (!carRigidbody) return;
  carRigidbody->SetUseGravity(isGravity);
  if (isGravity) {
    carRigidbody->SetConstraints(originalConstraints);
    carRigidbody->SetDrag(rigidBodyDragCache);
  } else {
    carRigidbody->SetConstraints(carRigidbody->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    carRigidbody->SetDrag(1.f);
  }
}

void Movements::StartFly() {
  if (CarStartedFlying()) return;
  userFlightDelay = kFlightDelayAfterTakeOff;
  RigidBodyGravity(false);
  // Undoes the faster fall that CarWingsTime may have set; without a reset the player's gain would
  // multiply again on the next flight.
  fallSpeed = cacheFallSpeed;
  SetShown(carWings, true);
  if (carSounds) carSounds->CarOffPathSound();
  StartCoroutine("CarWingsTime", CarWingsTime());

  if (!isAiCar) {
    CountPlayAction(AchievementName::FlyCount);
    if (InGameUI* ui = inGameUI.get()) {
      SetShown(ui->lastPosition.get(), false);
      SetShown(ui->currentPosition.get(), false);
      // Remembers the place at take-off, which PositionTextAnimation compares with the place after
      // landing.
      if (engine::Text* position = ui->positionText2.get()) ui->positionInt = ReadInt(position->text);
      if (engine::Text* suffix = ui->lastPositionSufix.get()) suffix->text = OrdinalSuffix(ui->positionInt);
    }
    StartCoroutine("TimerProgressionBar", TimerProgressionBar());
  }
  if (aiCarController) aiCarController->fakeDeviation = false;
  if (flight) flight->TakeOff();
  StartCoroutine(PlayCarOffPathAfterFly());
  if (!isAiCar) {
    if (ParticleManager* particles = ParticleManager::Instance) {
      particles->StopParticle(particles->windlinesNormalParticles);
    }
  }
}

engine::Routine Movements::PlayCarOffPathAfterFly() {
  co_await engine::WaitForSeconds{ClipLength(carSounds, &CarSounds::carOffPath)};
  if (carSounds) carSounds->CarFlySound();
}

engine::Routine Movements::CarWingsTime() {
  co_await engine::WaitForSeconds{flyingTimer};
  SetShown(carWings, false);
  RigidBodyGravity(true);
  // The player's fall speed is tripled from its own value, 4 becoming 12, while an AI car gets a
  // fixed speed.
  fallSpeed = isAiCar ? kComputerFallSpeed : fallSpeed * kPlayerFallSpeedGain;
}

engine::Routine Movements::TimerProgressionBar() {
  canChengeFlyBarState = true;
  SetShown(BarGroup(inGameUI), true);
  if (engine::Image* fill = BarFill(inGameUI)) fill->SetFillAmount(1.f);

  // With a flyingTimer of 5 the warning comes just after 3.5 seconds, as 1 - 3.5 / 5 = 0.3, and
  // canChengeFlyBarState lets it fire once per run. A timer of 0 skips the loop, so there is no
  // division by zero.
  for (float elapsed = 0.f; elapsed < flyingTimer;) {
    elapsed += engine::Time::deltaTime();
    const float left = 1.f - elapsed / flyingTimer;
    engine::Image* fill = BarFill(inGameUI);
    if (fill) fill->SetFillAmount(left);
    if (canChengeFlyBarState && left < kBarWarningFill) {
      canChengeFlyBarState = false;
      if (fill) fill->color = kBarWarningColor;
      if (engine::GameObject* group = BarGroup(inGameUI)) PulseBar(*group);
    }
    co_await engine::NextFrame{};
  }
  if (engine::Image* fill = BarFill(inGameUI)) {
    fill->SetFillAmount(0.f);
    fill->color = barColor;
  }
  engine::GameObject* group = BarGroup(inGameUI);
  if (group) engine::Tween::Pause(*group);
  SetShown(group, false);
}

// Ends the bar early. A stopped coroutine does not run its closing lines, so the colour, the pulse
// and the visibility are put right here.
void Movements::DisableTimmer() {
  StopCoroutine("TimerProgressionBar");
  engine::GameObject* group = BarGroup(inGameUI);
  if (engine::Image* fill = BarFill(inGameUI)) {
    fill->color = barColor;
    fill->SetFillAmount(1.f);
  }
  if (group) engine::Tween::Pause(*group);
  SetShown(group, false);
}

void Movements::ZoomOutForGlide() {
  if (zoomOut) return;
  NudgeFieldOfView(kZoomedOutFieldOfView, 0.5f * engine::Time::fixedDeltaTime());
  zoomOut = true;
}

void Movements::ReturnToPath(int nearestId) {
  engine::Logger::Log("Return to Point " + std::to_string(nearestId));
  // The push is for a car that took off; a return without a flight still goes through the other
  // landing steps.
  if (CarStartedFlying()) StartCoroutine(SmoothLandingTransition());
  FoldWings();
  if (!isAiCar) DisableTimmer();
  if (flight) flight->TouchDown(nearestId);
  fallSpeed = cacheFallSpeed;
  if (carSounds) carSounds->CarLandSound();
  StartCoroutine(NextAudioDelay());
  NudgeFieldOfView(kLandedFieldOfView, 0.5f * engine::Time::deltaTime());

  if (!isAiCar) {
    if (ParticleManager* particles = ParticleManager::Instance) {
      particles->PlayParticle(particles->windlinesNormalParticles);
    }
    StartCoroutine(SuspensionEffect(transform().position()));
  }
}

void Movements::FoldWings() {
  // Stopped on landing, or the timer would later change fallSpeed for a car already back on the
  // path.
  StopCoroutine("CarWingsTime");
  RigidBodyGravity(true);
  SetShown(carWings, false);
}

engine::Routine Movements::SmoothLandingTransition() {
  // The share starts at 0.2 and ApplyLandingMomentum adds the fixed step each time it pushes, so
  // after 0.8 seconds it is close to 1 and the car is near its full speed again.
  momentumPreservationFactor = kLandingPushStart;
  const float step = engine::Time::fixedDeltaTime();
  for (float elapsed = 0.f; elapsed < kLandingPushSeconds; elapsed += step) {
    co_await engine::WaitForFixedUpdate{};
    ApplyLandingMomentum();
  }
}

void Movements::ApplyLandingMomentum() {
  if (isJumpingOffPath || waitForHitRecovery || !carRigidbody) return;
  momentumPreservationFactor += engine::Time::fixedDeltaTime();
  const Vector3 push = transform().forward() * speed * momentumPreservationFactor;
  // The vertical part is left to gravity. This has to come before UpdateOnPathMovement, whose
  // sideways correction is added to the velocity and would otherwise be overwritten.
  carRigidbody->SetVelocity({push.x, carRigidbody->velocity().y, push.z});
  engine::Logger::Log("OnLandingVelocity");
  UpdateOnPathMovement();
}

engine::Routine Movements::NextAudioDelay() {
  co_await engine::WaitForSeconds{ClipLength(carSounds, &CarSounds::carLand)};
  if (!isAiCar) {
    PositionTextAnimation();
    if (SoundManager* sounds = SoundManager::instance) sounds->PlayAudioSecondary(sounds->smallWin);
  }
  if (carSounds) carSounds->PlayCarRaceSound();
  InGameUI* ui = inGameUI.get();
  if (ui && currentPos == ui->positionInt) {
    co_await engine::WaitForSeconds{kLastPositionShownSeconds};
    if (InGameUI* still = inGameUI.get()) SetShown(still->lastPosition.get(), false);
  }
}

engine::Routine Movements::SuspensionEffect(Vector3) {
  while (!IsCarOnGround(kBounceGroundProbe)) co_await engine::WaitForFixedUpdate{};
  engine::Logger::Log("Ground True");
  const float step = engine::Time::fixedDeltaTime();
  for (float elapsed = 0.f; elapsed < kBounceSeconds; elapsed += step) {
    // The lift is 0 at the start and fades out towards 0.5 seconds; halfway it is 0.5 * 0.2 *
    // sin(0.125), about 0.012 units. It is added to the current position, so the car keeps its
    // forward motion.
    const float lift = (1.f - elapsed / kBounceSeconds) * kBounceHeight * std::sin(elapsed * 0.5f);
    transform().SetPosition(transform().position() + engine::Vec3::up * lift);
    co_await engine::WaitForFixedUpdate{};
  }
  if (carSounds) carSounds->CarLandSound();
}

bool Movements::IsCarOnGround(float checkDistance) const {
  // One point close enough to the ground layer is enough. Empty slots are skipped, and a car
  // without points reads as airborne.
  for (const engine::Transform* point : skidMarkPositions) {
    if (point && engine::Physics::Raycast(point->position(), engine::Vec3::down, checkDistance, groundLayer.value)) {
      return true;
    }
  }
  return false;
}

void Movements::Jump(float, float forwardSpeed) {
  if (!carRigidbody) return;
  const Vector3 velocity = carRigidbody->velocity();
  // Adds speed along the present direction of travel, not along the car's nose: moving at 10 with
  // a forwardSpeed of 5 gives 15.
  carRigidbody->SetVelocity(velocity + engine::Vector::Normalized(velocity) * forwardSpeed);
}

}  // namespace game
