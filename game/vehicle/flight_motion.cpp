#include "game/vehicle/flight_motion.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kPlayerLandingProbe = 0.8f;  // units below the car
constexpr float kAiLandingProbe = 2.f;       // units below the car
// A target this close to straight above gives no heading to turn to.
constexpr float kStraightUpLimit = 0.95f;  // cosine of the angle to straight up
constexpr float kMaxPitchDegrees = 45.f;
constexpr float kLandingLift = 0.5f;  // units above the surface a computer car comes down at

const std::string& TagOf(const engine::RaycastHit& hit) {
  static const std::string kNone;
  return hit.collider ? hit.collider->tag() : kNone;
}

}  // namespace

void FlightMotion::Awake() {
  if (!movements) movements = GetComponent<Movements>();
}

// Not during the take-off jump, and not for a car that came down off the slide: it lies where it fell
// until its recovery puts it back.
bool FlightMotion::Gliding() const {
  return movements && movements->enabled() && movements->Running() && !movements->onPath &&
         !movements->isJumpingOffPath && !movements->waitForHitRecovery;
}

void FlightMotion::FixedUpdate() {
  if (!Gliding()) return;
  const Vector3 direction = SteerTowardTarget();
  if (movements->isAiCar) {
    CarryAlong(direction);
    if (steering_.landing) AttemptLanding(*steering_.landing);
  } else {
    HandleOffPathMovement(direction);
  }
}

void FlightMotion::Turn(float degrees) {
  if (!isActiveAndEnabled() || !movements || movements->onPath) return;
  if (movements->CarStartedFlying()) transform().SetEulerAngles({0.f, transform().eulerAngles().y, 0.f});
  transform().Rotate({0.f, degrees, 0.f});
}

void FlightMotion::Steer(const FlightSteering& steering) { steering_ = steering; }

void FlightMotion::TakeOff() {
  if (!movements) return;
  steering_ = {};
  movements->isJumpingOffPath = true;
  movements->onPath = false;
  StartCoroutine(EjectionJump());
}

void FlightMotion::TouchDown(int nearestId) {
  if (!movements) return;
  movements->onPath = true;
  movements->currentPathPosition = movements->CalculatePathPositionFromIndex(nearestId);
}

engine::Routine FlightMotion::EjectionJump() {
  Movements& car = *movements;
  engine::Logger::Log("JumpToFly");
  car.onPath = false;
  car.RigidBodyGravity(false);
  const Vector3 euler = transform().eulerAngles();
  transform().SetEulerAngles({0.f, euler.y, euler.z});

  const Vector3 start = transform().position();
  // The player is thrown along the offset it had steered to and upward; a computer car to its steering side.
  const Vector3 throwDirection = car.isAiCar
                                     ? (car.deviation >= 0.f ? 1.f : -1.f) * transform().right() + engine::Vec3::up
                                     : car.lateralDeviation + 2.f * engine::Vec3::up;
  const Vector3 target = start + throwDirection * car.ejectionForce;
  if (car.carWings) car.carWings->SetActive(true);

  const float step = engine::Time::fixedDeltaTime();
  for (float elapsed = 0.f; elapsed < car.jumpDuration; elapsed += step) {
    transform().SetPosition(start + (target - start) * engine::Mathf::Clamp01(elapsed / car.jumpDuration));
    co_await engine::WaitForFixedUpdate{};
  }
  car.onPath = false;
  car.RigidBodyGravity(false);
  car.isJumpingOffPath = false;
}

Vector3 FlightMotion::SteerTowardTarget() {
  const Vector3 forward = transform().forward();
  if (!steering_.target) return forward;
  const Vector3 toTarget = engine::Vector::Normalized(*steering_.target - transform().position());
  if (engine::Vector::Dot(toTarget, engine::Vec3::up) >= kStraightUpLimit) return forward;
  const float step = engine::Time::fixedDeltaTime();
  const float rate = movements->rotationSpeed;
  const Vector3 direction = engine::Vector::RotateTowards(forward, toTarget, rate * step, 0.f);
  // The body comes round more slowly than the course it flies, and never pitches past the limit.
  const Quaternion heading = ClampRotationAroundXAxis(engine::Quat::LookRotation(direction));
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(), heading, step * rate));
  return direction;
}

void FlightMotion::HandleOffPathMovement(const Vector3& direction) {
  Movements& car = *movements;
  car.ZoomOutForGlide();
  if (car.carRigidbody) {
    car.carRigidbody->SetVelocity(direction * car.flyingSpeed * car.speedMultiplier +
                                  engine::Vec3::down * car.fallSpeed);
  }
  DetectReturnToThePath();
}

void FlightMotion::DetectReturnToThePath() {
  Movements& car = *movements;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), engine::Vec3::down, hit, kPlayerLandingProbe,
                                car.layerMask.value)) {
    return;
  }
  const std::string& tag = TagOf(hit);
  if (tag == GameTags::Toboggan) {
    int nearest = 0;
    if (!car.TryFindNearestPathPoint(nearest)) return;
    engine::Logger::Log("Player return to Path");
    car.ReturnToPath(nearest);
    car.GhostWhileInsideAnotherCar();
    car.zoomOut = false;
    return;
  }
  if (tag == GameTags::Finish) car.RigidBodyGravity(true);
  if (car.player) car.player->ReportContact(tag, hit.normal, hit.point, nullptr);
}

void FlightMotion::CarryAlong(const Vector3& direction) {
  const Movements& car = *movements;
  const float step = engine::Time::fixedDeltaTime();
  transform().SetPosition(transform().position() + direction * car.flyingSpeed * step +
                          engine::Vec3::down * car.fallSpeed * step);
}

Quaternion FlightMotion::ClampRotationAroundXAxis(const Quaternion& q) {
  // Clamped as an Euler pitch: reading the pitch as 2 atan(x / w) holds only for a rotation about x
  // alone, and lets a car that also turns sideways dive far steeper than the limit.
  Vector3 euler = engine::Quat::EulerAngles(q);
  euler.x = engine::Mathf::Clamp(engine::Mathf::DeltaAngle(0.f, euler.x), -kMaxPitchDegrees, kMaxPitchDegrees);
  return engine::Quat::Euler(euler);
}

void FlightMotion::AttemptLanding(const LandingProbe& probe) {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), engine::Vec3::down, hit, probe.length, probe.layers) &&
      hit.distance < probe.reach) {
    LandOnPath(hit.point);
  }
}

void FlightMotion::LandOnPath(const Vector3& position) {
  // The swerve for the shortcut is over, whatever the car came down on.
  if (AICarController* driver = movements->aiCarController) driver->fakeDeviation = false;
  movements->onPath = true;
  transform().SetPosition(position + engine::Vec3::up * kLandingLift);
  CheckIfAiCloseEnoughToLand();
}

void FlightMotion::CheckIfAiCloseEnoughToLand() {
  Movements& car = *movements;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), engine::Vec3::down, hit, kAiLandingProbe,
                                1 << GameLayers::Toboggan)) {
    return;
  }
  const std::string& tag = TagOf(hit);
  int nearest = 0;
  if (tag == GameTags::Toboggan && car.TryFindNearestPathPoint(nearest)) {
    car.FoldWings();
    TouchDown(nearest);
    car.GhostWhileInsideAnotherCar();
  } else if (car.aiCarController) {
    car.aiCarController->OnCollisionCallBack(tag);
  }
}

}  // namespace game
