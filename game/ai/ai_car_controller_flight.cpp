#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kMaxSwerveStep = 0.1f;  // steering change per step toward the target's side
constexpr float kMaxRollDegrees = 50.f;
// A target this close to straight above gives no heading to turn to.
constexpr float kStraightUpLimit = 0.95f;
constexpr float kMaxPitchDegrees = 45.f;
constexpr float kLandingReach = 3.f;  // units
constexpr float kLandingLift = 0.5f;  // units

}  // namespace

float AICarController::CalculateDeviationAdjustment() const {
  if (jumpTargetPosition == engine::Vec3::zero) return 0.f;
  const float sideways = transform().InverseTransformPoint(jumpTargetPosition).x;
  return engine::Mathf::Clamp(sideways, -1.f, 1.f) * kMaxSwerveStep;
}

void AICarController::AdjustDeviationAndRotationOnPath() {
  if (!movements->deviationModifAuthorization) return;
  const float step = engine::Time::fixedDeltaTime();
  const float adjustment = CalculateDeviationAdjustment();
  const float target = engine::Mathf::Clamp(movements->deviation + adjustment, -1.f, 1.f);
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
  Vector3 direction = transform().forward();
  if (flyingTime > flyingStraightDuration) {
    const Vector3 toTarget = engine::Vector::Normalized(jumpTargetPosition - transform().position());
    if (engine::Vector::Dot(toTarget, engine::Vec3::up) < kStraightUpLimit) {
      direction = engine::Vector::RotateTowards(direction, toTarget, movements->rotationSpeed * step, 0.f);
      const Quaternion heading = ClampRotationAroundXAxis(engine::Quat::LookRotation(direction));
      transform().SetRotation(engine::Quat::Slerp(transform().rotation(), heading, step * movements->rotationSpeed));
    }
  }
  transform().SetPosition(transform().position() + direction * movements->flyingSpeed * step +
                          engine::Vec3::down * movements->fallSpeed * step);
}

Quaternion AICarController::ClampRotationAroundXAxis(const Quaternion& q) {
  // Clamped as an Euler pitch: reading the pitch as 2 atan(x / w) holds only for a rotation about x
  // alone, and lets a car that also turns sideways dive far steeper than the limit.
  Vector3 euler = engine::Quat::EulerAngles(q);
  euler.x = engine::Mathf::Clamp(engine::Mathf::DeltaAngle(0.f, euler.x), -kMaxPitchDegrees, kMaxPitchDegrees);
  return engine::Quat::Euler(euler);
}

void AICarController::AttemptLanding() {
  landingWaitTime += engine::Time::fixedDeltaTime();
  if (landingWaitTime <= initialLandingDelay) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), engine::Vec3::down, hit, rayDistance, pathLayerMask) &&
      hit.distance < kLandingReach) {
    LandOnPath(hit.point);
  }
}

void AICarController::LandOnPath(const Vector3& position) {
  fakeDeviation = false;
  movements->onPath = true;
  transform().SetPosition(position + engine::Vec3::up * kLandingLift);
  movements->CheckIfAiCloseEnoughToLand();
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
