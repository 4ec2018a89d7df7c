/*
 * Runs a car from setup through the race. Awake and Start gather components, then StartRoutine
 * measures the path, places the car and holds it frozen until Moving is set. From then on
 * Running() lets Update shape lateralDeviation from the player's input, while FixedUpdate advances
 * the player's car along the path and handles its end.
 */
#include "game/vehicle/movements.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/find_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/common/slide_builder.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/flight_motion.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/player.h"

namespace game {

void Movements::Awake() {
  if (!carSounds) carSounds = GetComponent<CarSounds>();
  if (!player) player = GetComponent<Player>();
  if (!inGameUI) inGameUI = engine::FindObjectOfType<InGameUI>();
  // Solid to other cars only once its engine sounds.
  gameObject().SetLayer(GameLayers::Trigger);
  if (!isAiCar) {
    flyingTimer += engine::PlayerPrefs::GetFloat(GarageManager::Instance().GetSelectedCar() + "_FlyTimer");
  }
  waitForHitRecovery = false;
  if (!skidmarksManager) skidmarksManager = engine::FindObjectOfType<engine::SkidMarks>();
  if (!carController) carController = GetComponent<CarController>();
  // At least one sample is kept, because a negative count cast to size_t would ask for an enormous
  // buffer.
  lateralMovements.assign(static_cast<size_t>(std::max(movementSamples, 1)), engine::Vec3::zero);
}

void Movements::OnEnable() {
  gameStartListener_ = InGameUI::GameStart.AddListener([this] { PlayEngineSound(); });
}

void Movements::OnDisable() {
  // The listener captures this car, so it must be removed before the car goes away or GameStart
  // would call into a dead object.
  InGameUI::GameStart.RemoveListener(gameStartListener_);
  gameStartListener_ = 0;
}

void Movements::Start() {
  if (!flight) flight = GetComponent<FlightMotion>();
  StartCoroutine(StartRoutine());
}

engine::Routine Movements::StartRoutine() {
  if (!carRigidbody) carRigidbody = GetComponentInChildren<engine::Rigidbody>();
  speed += engine::PlayerPrefs::GetFloat(GarageManager::Instance().GetSelectedCar() + "_Speed");
  if (carRigidbody) {
    // Saved before the freeze below, so the release at the race start can restore the body's own
    // constraints.
    originalConstraints = carRigidbody->constraints();
    rigidBodyDragCache = carRigidbody->drag();
  }
  isIntialized = false;
  co_await engine::WaitForSeconds{1.f};

  if (carRigidbody) {
    carRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    carRigidbody->SetVelocity(engine::Vec3::zero);
  }
  finished = false;
  totalPath = SlideBuilder::TotalPath;
  isIntialized = true;
  cacheFallSpeed = fallSpeed;
  CalculatePathLengths();
  // Comes after CalculatePathLengths because a newly built index is sized from segmentLengths.
  pathIndex_ = SharedPathIndex();
  SetInitialPos();
  isJumpingOffPath = false;

  while (!Moving) co_await engine::WaitForFixedUpdate{};
  if (carRigidbody) carRigidbody->SetConstraints(originalConstraints);
  // Every car starts on the slide; its wheels, not its body, touch the slide, so no contact tells.
  carIsOnTrack = true;
  PlayEngineSound();
  FakeSpeedSystem();
  if (InGameUI* ui = inGameUI.get()) {
    if (engine::Image* fill = ui->timerProgressionBarFill.get()) barColor = fill->color;
  }
}

std::shared_ptr<const PathSegmentIndex> Movements::SharedPathIndex() const {
  for (const auto& object : gameObject().scene().objects()) {
    const Movements* other = object->GetComponent<Movements>();
    // Compares pointers, not points: cars share an index only when they hold the very same list
    // and the other has already built it.
    if (other && other != this && other->totalPath == totalPath && other->pathIndex_) return other->pathIndex_;
  }
  return std::make_shared<const PathSegmentIndex>(*totalPath, static_cast<int>(segmentLengths.size()));
}

// The path spline takes four control points, so a path of three or fewer never runs.
bool Movements::Running() const { return isIntialized && totalPath && totalPath->size() > 3 && Moving && !finished; }

void Movements::Update() {
  if (!Running()) return;
  if (waitForHitRecovery) {
    lateralDeviation = engine::Vec3::zero;
    return;
  }
  if (isAiCar || pointReached) return;
  // Steering also ends over the last 2 units: on a path of 500, from position 498 the offset is
  // dropped.
  if (CarStartedFlying() || currentPathPosition + 2.f >= totalPathLength) {
    lateralDeviation = engine::Vec3::zero;
    return;
  }
  if (InputManager::Steering()) {
    const engine::Vector3 move = GetUserLateralMovement();
    if (carIsOnTrack) lateralDeviation += move;
    CheckForFastMovement(move);
    // Limits the length of the whole offset, so with a limit of 2 an offset of 2.5 becomes 2 in
    // the same direction.
    lateralDeviation = engine::Vector::ClampMagnitude(lateralDeviation, maxLateralDeviation);
  } else {
    // MoveTowards stops at zero without overshooting; at a centeringForce of 1, an offset of 0.5
    // takes half a second to vanish.
    lateralDeviation =
        engine::Vector::MoveTowards(lateralDeviation, engine::Vec3::zero, centeringForce * engine::Time::deltaTime());
  }
}

void Movements::FixedUpdate() {
  if (!Running()) return;
  if (!isAiCar) {
    if (onPath && carIsOnTrack) {
      UpdateOnPathMovement();
      if (!carController) Wheels();
    } else if (onPath) {
      engine::Logger::Log("Not Grounded");
    }
  }
  // Repeats on every physics step for as long as pointReached holds and the car is still running.
  if (pointReached) PlayEnd();
}

bool Movements::CarStartedFlying() const { return enabled() && carWings && carWings->activeSelf(); }

float Movements::DistanceLeft() const { return totalPathLength - currentPathPosition; }

float Movements::DistanceReached() const {
  // An unmeasured path has length 0 and reports 0 instead of dividing by it; 120 of 480 units
  // gives 0.25.
  const float reached = totalPathLength > 0.f ? currentPathPosition / totalPathLength : 0.f;
  engine::Logger::Log("distance completed: " + std::to_string(reached));
  return reached;
}

}  // namespace game
