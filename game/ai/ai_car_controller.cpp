/*
 * Drives a computer car in physics steps, once its Movements is ready and the race is moving. On
 * the path it settles the deviation, looks for shortcuts and then advances the car; off the path
 * it steers in the air. Collisions and triggers share one tag handler, which launches the car from
 * jump pads and stops it at the finish, in water or in a pool.
 */
#include "game/ai/ai_car_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "game/common/slide_builder.h"
#include "game/vehicle/movements.h"

namespace game {

namespace {

constexpr std::string_view kJumpPadTag = "Jump";
constexpr float kPathTakenDelay = 1.f;  // seconds
// Three in ten cars wait a full jump delay before their first shortcut check.
constexpr int kEagerCarThreshold = 30;
constexpr float kEagerTimer = 100.f;  // seconds
constexpr float kRemovalDelay = 3.f;  // seconds

}  // namespace

void AICarController::Awake() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void AICarController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine AICarController::StartRoutine() {
  if (!movements) movements = GetComponent<Movements>();
  co_await engine::WaitForSeconds{kPathTakenDelay};
  if (const auto& path = SlideBuilder::TotalPath; path && !path->empty()) targetGoal = path->back();
  // Starting at 100 s puts the timer past any shorter `jumpDelay`, so these cars may check for a
  // shortcut on their first free step.
  if (engine::Random::Range(1, 100) > kEagerCarThreshold) _timer = kEagerTimer;
}

// Every condition must hold on each step, so a car recovering from a hit pauses and resumes
// without further calls.
bool AICarController::CanDrive() const {
  return movements && movements->isIntialized && movements->totalPath && movements->totalPath->size() >= 4 &&
         Movements::Moving && !movements->waitForHitRecovery && !movements->finished;
}

void AICarController::FixedUpdate() {
  if (!CanDrive()) return;
  const float step = engine::Time::fixedDeltaTime();
  if (movements->onPath) {
    DriveOnPath(step);
    return;
  }
  // The swerve's lean comes off in the air; the body stays turned with its car, which flies its own way.
  if (car) car->SetLocalRotation(engine::Quat::identity);
  movements->deviation = 0.f;
  if (!movements->isJumpingOffPath) ControlInAir();
}

void AICarController::DriveOnPath(float step) {
  _timer += step;
  if (fakeDeviation) {
    AdjustDeviationAndRotationOnPath();
    // A swerve restarts the wait, so a shortcut is considered only after a full `jumpDelay`
    // without one.
    _timer = 0.f;
  } else {
    // Eases the car back to the middle: with `releaseHardness` 5 and a step of 0.02 s, a tenth of
    // the deviation goes each step.
    movements->deviation += -movements->deviation * engine::Mathf::Clamp01(step * releaseHardness);
    if (typeOfAI != TypeOfAI::wayPointOnly && _timer > jumpDelay && maxJumpCount >= 1) CheckForJumpOpportunity();
  }
  // Comes last so that the movement uses the deviation set in this step.
  movements->UpdateOnPathMovement();
}

void AICarController::OnCollisionExit(const engine::Collision& collision) {
  if (collision.gameObject) OnCollisionCallBack(collision.gameObject->tag());
}

void AICarController::OnTriggerEnter(engine::Collider& other) { OnCollisionCallBack(other.tag()); }

void AICarController::OnCollisionCallBack(std::string_view other) {
  if (other == kJumpPadTag) {
    if (rb) rb->AddForce(engine::Vec3::up * jumpForce, engine::ForceMode::Impulse);
    isJumping = true;
    engine::Logger::Log("jumop");
  }
  // `isFinished` lets this run once, although a car can touch several finish or water colliders;
  // it is unregistered once and removed 3 s later.
  if ((other == GameTags::Finish || other == GameTags::Water) && !isFinished) {
    if (SlideBuilder* spawner = SlideBuilder::current()) spawner->UnRegisterdCar(gameObject());
    isFinished = true;
    StopDriving();
    Invoke("TurnOffGameobject", kRemovalDelay, &AICarController::TurnOffGameobject);
  }
  if (other == GameTags::Pool && !isPooled) {
    isPooled = true;
    StopDriving();
  }
  if (other == GameTags::AICar) carHit = true;
}

void AICarController::AICarReached() {
  isPooled = true;
  StopDriving();
}

// Both components are switched off: Movements so the car is no longer moved, this one so
// FixedUpdate stops steering.
void AICarController::StopDriving() {
  if (movements) movements->SetEnabled(false);
  SetEnabled(false);
}

void AICarController::TurnOffGameobject() { engine::Destroy(gameObject()); }

}  // namespace game
