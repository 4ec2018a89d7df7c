// The orbit before the race and the damped follow during it.
#include "game/camera/smooth_follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "game/common/race_start.h"
#include "game/vehicle/movements.h"

namespace game {

namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using engine::Time;
using engine::Vector3;

namespace {

constexpr const char* kOrbitRoutine = "CompleteOrbitAndPosition";
constexpr float kSettleExtraDistance = 3.f;  // units
constexpr float kSettleTolerance = 0.01f;    // units
constexpr float kTargetPollSeconds = 0.1f;
// Early in the orbit the camera is still near where it began; only a return later ends it.
constexpr float kEarliestReturnShare = 0.1f;

// The car's own collider and the computer cars may cross the view without pushing the camera in.
bool BlocksView(const engine::RaycastHit& hit) {
  // A hit without a collider counts as not blocking, so the camera keeps its usual place.
  const engine::Collider* collider = hit.collider.get();
  return collider && !collider->CompareTag("Player") && !collider->CompareTag("AICar");
}

}  // namespace

void SmoothFollowCamera::OnEnable() {
  // The listener captures this, so OnDisable has to remove it before the component goes away; the
  // stored id is what makes that possible.
  gameStartListener_ = RaceStart::GameStart.AddListener([this] { CancleObit(); });
}

void SmoothFollowCamera::OnDisable() {
  RaceStart::GameStart.RemoveListener(gameStartListener_);
  gameStartListener_ = 0;
}

void SmoothFollowCamera::Start() {
  cam = GetComponent<engine::Camera>();
  if (engine::Camera* view = cam.get()) view->fieldOfView = baseFOV;
  StartOrbiting();
}

void SmoothFollowCamera::StartOrbiting() {
  // The flag keeps a second call from starting another orbit beside the running one; the coroutine
  // clears it when the settle completes.
  if (isOrbiting) return;
  isOrbiting = true;
  StartCoroutine(kOrbitRoutine, CompleteOrbitAndPosition());
}

// Stops the routine by the same name StartOrbiting gave it. The routine and FixedUpdate both write
// the camera's position, so the orbit has to end once the follow takes over.
void SmoothFollowCamera::CancleObit() { StopCoroutine(kOrbitRoutine); }

// Runs in three phases: wait for a target, circle it, then glide to a spot behind it. The target
// is read again after each wait, because the car may disappear while the routine is suspended; the
// routine then ends early.
engine::Routine SmoothFollowCamera::CompleteOrbitAndPosition() {
  while (!target) co_await engine::WaitForSeconds{kTargetPollSeconds};

  SetInitialPosition();
  const Vector3 startPosition = transform().position();
  float elapsed = 0.f;
  while (elapsed < orbitDuration) {
    const engine::GameObject* car = target.get();
    if (!car) co_return;
    elapsed += Time::deltaTime();
    // With a duration of 3 s, 0.75 s gives a share of 0.25 and an angle of 90 degrees: sine 1,
    // cosine 0, so the camera stands orbitDistance along world x from the car. The circle follows
    // world axes, not the car's heading.
    const float share = elapsed / orbitDuration;
    const float angle = share * 360.f * engine::Mathf::Deg2Rad;
    const Vector3 carPosition = car->transform().position();
    transform().SetPosition(carPosition + Vector3(std::sin(angle), 0.f, std::cos(angle)) * orbitDistance +
                            Vec3::up * orbitHeight);
    transform().LookAt(carPosition);
    const bool backAtStart = engine::Vector::Distance(transform().position(), startPosition) < stopThreshold;
    // The orbit ends on whichever comes first, this return or the full duration. A frame can step
    // over the small stopThreshold, so the time limit is what guarantees an end.
    if (share > kEarliestReturnShare && backAtStart) {
      engine::Logger::Log("Returned to start position, stopping orbit.");
      break;
    }
    co_await engine::NextFrame{};
  }

  const engine::GameObject* car = target.get();
  if (!car) co_return;
  // Taken once, so the goal stays fixed while the camera glides. With distance 5 and height 2 it
  // lies 8 units behind the car and 2 above it.
  const Vector3 settlePosition =
      car->transform().position() - car->transform().forward() * (distance + kSettleExtraDistance) + Vec3::up * height;
  // Damping closes in on the goal ever more slowly, so the loop accepts a small remaining distance
  // instead of waiting for an exact match.
  while (engine::Vector::Distance(transform().position(), settlePosition) > kSettleTolerance) {
    car = target.get();
    if (!car) co_return;
    transform().SetPosition(engine::Vector::SmoothDamp(transform().position(), settlePosition, currentVelocity,
                                                       smoothSpeed, engine::Physics::Infinity, Time::deltaTime()));
    TurnToward(car->transform().position(), rotationSmoothing * Time::fixedDeltaTime());
    co_await engine::NextFrame{};
  }
  isOrbiting = false;
}

void SmoothFollowCamera::FixedUpdate() {
  const engine::GameObject* car = target.get();
  // Until Movements::Moving is set, the follow leaves the camera to the orbit routine.
  if (!car || !Movements::Moving) return;

  const float step = Time::fixedDeltaTime();
  // Moves at a constant rate, so a short hop only partly raises the view. A 0.02 s step with a 0.6
  // s blend adds 1/30; the lower bound on the blend time prevents division by zero.
  flightView_ =
      engine::Mathf::MoveTowards(flightView_, CarInTheAir() ? 1.f : 0.f, step / std::max(flightBlendSeconds, 1e-3f));
  const Vector3 carPosition = car->transform().position();
  // Halfway through the blend, distances 5 and 6 give 5.5 back, and heights 2 and 10 give 6 up.
  const float back = engine::Mathf::Lerp(distance, flightDistance, flightView_);
  const float up = engine::Mathf::Lerp(height, flightHeight, flightView_);
  Vector3 position =
      engine::Vector::SmoothDamp(transform().position(), FollowPosition(car->transform(), back, up), currentVelocity,
                                 smoothSpeed, engine::Physics::Infinity, Time::deltaTime());
  // A burst of speed outruns the damped follow; the camera is pulled along rather than left behind.
  const Vector3 fromCar = position - carPosition;
  if (engine::Vector::Magnitude(fromCar) > maxFollowDistance) {
    // Shortens the offset but keeps its direction: a camera 20 units away is put 14 units away on
    // the same line.
    position = carPosition + engine::Vector::Normalized(fromCar) * maxFollowDistance;
  }
  transform().SetPosition(position);
  const Vector3 flightFocus = car->transform().forward() * flightLookAhead + Vec3::down * flightLookBelow;
  // The aim point slides from the car itself at flightView_ 0 to 2 units ahead and 16 below it at
  // 1, while the car's own position is still passed as the limit for the framing.
  FrameTarget(carPosition + flightFocus * flightView_, carPosition, rotationSmoothing * step);

  if (!allowedDeviation) return;
  engine::Camera* view = cam.get();
  const Movements* movement = carMovement.get();
  if (!view || !movement) return;
  // The sign is dropped, so swerving either way widens the view equally. A deviation of -0.5 with
  // FOV limits 60 and 90 targets 75; beyond 1 the target stays at 90.
  const float swerve = std::min(std::abs(movement->deviation), 1.f);
  const float targetFOV = baseFOV + (maxFOV - baseFOV) * swerve;
  view->fieldOfView = engine::Mathf::Lerp(view->fieldOfView, targetFOV,
                                          engine::Mathf::Clamp01(deviationSpeed * Time::fixedDeltaTime()));
}

bool SmoothFollowCamera::CarInTheAir() const {
  // Without a movement component, or with a disabled one, the car counts as on the slide, so the
  // view blends back to the low follow.
  const Movements* movement = carMovement.get();
  return movement && movement->enabled() && !movement->onPath && !movement->finished;
}

Vector3 SmoothFollowCamera::FollowPosition(const engine::Transform& car, float back, float up) const {
  const Vector3 carPosition = car.position();
  const Vector3 desired = carPosition - car.forward() * back + Vec3::up * up;
  engine::RaycastHit hit;
  // Casts from the wanted camera spot to the car. On a block, both offsets shrink by the fixed
  // minDistanceFromWall, wherever the hit lies: 5 back and 2 up become 3 back and 0 up.
  if (engine::Physics::Linecast(desired, carPosition, hit, engine::Physics::AllLayers) && BlocksView(hit)) {
    return carPosition - car.forward() * (back - minDistanceFromWall) + Vec3::up * (up - minDistanceFromWall);
  }
  return desired;
}

void SmoothFollowCamera::SmoothLookAt() {
  if (const engine::GameObject* car = target.get()) {
    TurnToward(car->transform().position(), rotationSmoothing * Time::deltaTime());
  }
}

// Covers only the given fraction of the remaining angle on each call, so the turn slows as the
// camera lines up with the car.
void SmoothFollowCamera::TurnToward(const Vector3& carPosition, float fraction) {
  const engine::Quaternion look = Quat::LookRotation(carPosition - transform().position());
  transform().SetRotation(Quat::Slerp(transform().rotation(), look, fraction));
}

void SmoothFollowCamera::FrameTarget(const Vector3& lookAt, const Vector3& carPosition, float fraction) {
  const Vector3 toTarget = lookAt - transform().position();
  const Vector3 toCar = carPosition - transform().position();
  // A direction of almost no length has no usable look rotation, so the current rotation is kept.
  if (engine::Vector::Magnitude(toTarget) < 1e-4f || engine::Vector::Magnitude(toCar) < 1e-4f) return;
  const engine::Quaternion smoothed = Quat::Slerp(transform().rotation(), Quat::LookRotation(toTarget), fraction);
  // Starts from the rotation looking straight at the car and goes at most maxOffCentreDegrees
  // toward the smoothed one. A smoothed view 10 degrees off is kept whole; one 40 degrees off is
  // cut to 15. The limit comes after the smoothing, so slow smoothing can't let the car drift out
  // of view.
  transform().SetRotation(Quat::RotateTowards(Quat::LookRotation(toCar), smoothed, maxOffCentreDegrees));
}

}  // namespace game
