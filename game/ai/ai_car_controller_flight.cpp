/*
 * Steers an AI car toward jumpTargetPosition in two stages. On the slide, small steering changes
 * push the car to the target's side; in the air, each physics step hands FlightMotion a fresh
 * request. PrepareForJump restarts the two timers that ControlInAir counts up to decide when
 * homing and landing begin.
 */
#include "engine/core/time.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/flight_motion.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kMaxSwerveStep = 0.1f;  // steering change per step toward the target's side
constexpr float kMaxRollDegrees = 50.f;
constexpr float kLandingReach = 3.f;  // units: the car comes down only this close to the slide

}  // namespace

float AICarController::CalculateDeviationAdjustment() const {
  // The zero vector means no target is chosen, so the steering gets no push.
  if (jumpTargetPosition == engine::Vec3::zero) return 0.f;
  // Only the sideways offset in the car's own space counts: 0.5 gives 0.05, and anything from 1 up
  // gives the full 0.1.
  const float sideways = transform().InverseTransformPoint(jumpTargetPosition).x;
  return engine::Mathf::Clamp(sideways, -1.f, 1.f) * kMaxSwerveStep;
}

void AICarController::AdjustDeviationAndRotationOnPath() {
  if (!movements->deviationModifAuthorization) return;
  const float step = engine::Time::fixedDeltaTime();
  const float adjustment = CalculateDeviationAdjustment();
  const float target = engine::Mathf::Clamp(movements->deviation + adjustment, -1.f, 1.f);
  // With a 0.02 s step and a smoothing of 50 the factor is 1, so the whole adjustment lands at
  // once; shorter steps apply part of it.
  movements->deviation =
      engine::Mathf::Lerp(movements->deviation, target, engine::Mathf::Clamp01(step * deviationSmoothing));
  if (car) {
    const float roll = engine::Mathf::Clamp(adjustment * carRotationValue * step, -kMaxRollDegrees, kMaxRollDegrees);
    car->Rotate({0.f, 0.f, roll});
  }
}

void AICarController::ControlInAir() {
  const float step = engine::Time::fixedDeltaTime();
  flyingTime += step;
  landingWaitTime += step;
  FlightSteering steering;
  // Fields left unset keep the defaults of FlightSteering, which is built anew each step.
  if (flyingTime > flyingStraightDuration) steering.target = jumpTargetPosition;
  if (landingWaitTime > initialLandingDelay) steering.landing = LandingProbe{rayDistance, kLandingReach, pathLayerMask};
  if (FlightMotion* flight = movements->flight) flight->Steer(steering);
}

void AICarController::PrepareForJump(const Vector3& target) {
  jumpTargetPosition = target;
  landingWaitTime = 0.f;
  flyingTime = 0.f;
  fakeDeviation = true;
}

void AICarController::UpdateJumpTarget(const Vector3& target) { jumpTargetPosition = target; }

void AICarController::StartFlyingTowardsTarget(const Vector3& target) {
  jumpTargetPosition = target;
  flyingTime = 0.f;
  if (movements) movements->StartFly();
}

}  // namespace game
