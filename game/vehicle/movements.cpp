#include "game/vehicle/movements.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene.h"
#include "game/garage/garage_manager.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/car_controller.h"

namespace game {

void Movements::Awake() {
  gameObject().SetLayer(GameLayers::Trigger);
  waitForHitRecovery = false;
  if (!carController) carController = GetComponent<CarController>();
}

void Movements::Start() { StartCoroutine(StartRoutine()); }

engine::Routine Movements::StartRoutine() {
  if (!carRigidbody) carRigidbody = GetComponentInChildren<engine::Rigidbody>();
  speed += engine::PlayerPrefs::GetFloat(GarageManager::Instance().GetSelectedCar() + "_Speed");
  if (carRigidbody) savedConstraints_ = carRigidbody->constraints();
  isIntialized = false;
  co_await engine::WaitForSeconds{1.f};

  if (carRigidbody) {
    carRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    carRigidbody->SetVelocity(engine::Vec3::zero);
  }
  finished = false;
  totalPath = TobogganGenerator::TotalPath;
  isIntialized = true;
  CalculatePathLengths();
  pathIndex_ = SharedPathIndex();
  SetInitialPos();
  isJumpingOffPath = false;

  while (!Moving) co_await engine::WaitForFixedUpdate{};
  if (carRigidbody) carRigidbody->SetConstraints(savedConstraints_);
  // Every car starts on the slide.
  carIsOnTrack = true;
  FakeSpeedSystem();
}

std::shared_ptr<const PathSegmentIndex> Movements::SharedPathIndex() const {
  for (const auto& object : gameObject().scene().objects()) {
    const Movements* other = object->GetComponent<Movements>();
    if (other && other != this && other->totalPath == totalPath && other->pathIndex_) return other->pathIndex_;
  }
  return std::make_shared<const PathSegmentIndex>(*totalPath, static_cast<int>(segmentLengths.size()));
}

bool Movements::Running() const {
  return isIntialized && totalPath && totalPath->size() > 3 && Moving && !finished;
}

void Movements::Update() {
  if (!Running()) return;
  if (waitForHitRecovery) {
    lateralDeviation = engine::Vec3::zero;
    return;
  }
  if (isAiCar || pointReached) return;
  if (CarStartedFlying() || currentPathPosition + 2.f >= totalPathLength) {
    lateralDeviation = engine::Vec3::zero;
    return;
  }
  if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0)) {
    const engine::Vector3 move = GetUserLateralMovement();
    if (carIsOnTrack) lateralDeviation += move;
    lateralDeviation = engine::Vector::ClampMagnitude(lateralDeviation, maxLateralDeviation);
  } else {
    lateralDeviation =
        engine::Vector::MoveTowards(lateralDeviation, engine::Vec3::zero, centeringForce * engine::Time::deltaTime());
  }
}

void Movements::FixedUpdate() {
  if (!Running() || isAiCar) return;
  if (onPath && carIsOnTrack) {
    UpdateOnPathMovement();
  } else if (onPath) {
    engine::Logger::Log("Not Grounded");
  }
}

bool Movements::CarStartedFlying() const { return enabled() && carWings && carWings->activeSelf(); }

float Movements::DistanceLeft() const { return totalPathLength - currentPathPosition; }

float Movements::DistanceReached() const {
  const float reached = totalPathLength > 0.f ? currentPathPosition / totalPathLength : 0.f;
  engine::Logger::Log("distance completed: " + std::to_string(reached));
  return reached;
}

}  // namespace game
