/*
 * Produces the engine sound, skid marks and wheel spin of a car. DriftEffect calls ShowSkidMark
 * once per physics step; that measures the drift, switches the skid sound and extends two strips
 * whose last indices are kept in lastSkidLeft and lastSkidRight. PlayEngineSound also schedules
 * the car's return to the solid layer, so it matters for collisions as well as for sound.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/skid_marks.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kResetLayersDelay = 0.5f;       // seconds
constexpr float kSkidNeighbourDistance = 30.f;  // units
constexpr float kWheelSpinRate = 20.f;          // degrees per unit driven
constexpr size_t kLeftMark = 0;
constexpr size_t kRightFrontMark = 1;
constexpr size_t kRightRearMark = 3;

}  // namespace

void Movements::PlayEngineSound() {
  if (!carSounds) {
    engine::Logger::Log("carsounds not found");
    return;
  }
  carSounds->PlayCarRaceSound();
  // ResetLayers may still wait after this delay: a car overlapping another stays a ghost until it
  // is clear.
  Invoke("ResetLayers", kResetLayersDelay, &Movements::ResetLayers);
}

float Movements::CalculateDriftIntensity() const {
  if (!carRigidbody) return 0.f;
  // In the car's own axes x is sideways and z is forward, and vertical motion is ignored. Moving 3
  // sideways and 9 forward gives 3 / 12 = 0.25; the result stays between 0 and 1.
  const Vector3 local = transform().InverseTransformDirection(carRigidbody->velocity());
  const float sideways = std::abs(local.x);
  const float total = std::abs(local.z) + sideways;
  // A car at rest does not drift.
  return total > 0.f ? sideways / total : 0.f;
}

void Movements::ShowSkidMark(bool showSkidFront) {
  const float intensity = CalculateDriftIntensity();
  engine::SkidMarks* marks = skidmarksManager.get();
  const bool draw = intensity > maxDriftIntensity && marks && IsCarOnGround(groundCheckDistance);
  // The player's car leaves the skid sound alone while it flies.
  const bool ownsSkidSound = isAiCar || onPath;
  if (ownsSkidSound && carSounds && carSounds->skidMardAudioSource) carSounds->skidMardAudioSource->SetActive(draw);
  if (!draw) {
    // Forgetting the last indices makes the next mark start a new strip instead of joining across
    // the gap.
    lastSkidLeft = -1;
    lastSkidRight = -1;
    return;
  }

  const engine::Transform& car = transform();
  Vector3 left = car.position() - car.right() * tireOffset;
  Vector3 right = car.position() + car.right() * tireOffset;
  const size_t rightMark = showSkidFront ? kRightFrontMark : kRightRearMark;
  // With three entries the front mark can be used, but the rear one, index 3, falls back to the
  // offsets from the car's centre.
  if (skidMarkPositions.size() > 2 && rightMark < skidMarkPositions.size() && skidMarkPositions[kLeftMark] &&
      skidMarkPositions[rightMark]) {
    const engine::Transform& leftWheel = *skidMarkPositions[kLeftMark];
    const engine::Transform& rightWheel = *skidMarkPositions[rightMark];
    left = leftWheel.position() - leftWheel.right() * tireOffset;
    right = rightWheel.position() + rightWheel.right() * tireOffset;
  }
  lastSkidLeft = marks->AddSkidMark(left, car.up(), intensity, lastSkidLeft, skidmarkWidth);
  lastSkidRight = marks->AddSkidMark(right, car.up(), intensity, lastSkidRight, skidmarkWidth);
}

// Tells whether another car is within 30 units of the player's car, whichever car asks. It also
// refreshes the leaderboard distance of each car it visits, up to the first neighbour found.
bool Movements::CanSkid() const {
  InGameUI* ui = inGameUI.get();
  if (!ui) return false;
  const Movements* playerCar = ui->playerMovements.get();
  if (!playerCar) return false;
  const Vector3 playerPosition = playerCar->transform().position();
  for (InGameUI::Leaderboard& entry : ui->leaderboard) {
    const Movements* car = entry.movement.get();
    if (!car) continue;
    entry.distance = car->totalPathLength - car->currentPathPosition;
    if (car != playerCar &&
        engine::Vector::Distance(car->transform().position(), playerPosition) <= kSkidNeighbourDistance) {
      return true;
    }
  }
  return false;
}

void Movements::Wheels() {
  // At speed 30, multiplier 1 and a step of 0.02 seconds this is 12 degrees.
  const float increment = engine::Time::fixedDeltaTime() * speed * speedMultiplier * kWheelSpinRate;
  for (engine::GameObject* wheel : wheelModels) {
    wheelRotation += increment;
    if (!wheel) continue;
    const Vector3 angles = wheel->transform().localEulerAngles();
    // Only the spin axis is replaced; the wheel's other two angles are kept.
    wheel->transform().SetLocalRotation(engine::Quat::Euler(wheelRotation, angles.y, angles.z));
  }
}

engine::Routine Movements::DriftEffect() {
  // The flag is read again after each physics step, so clearing it ends the routine.
  while (startSkiding) {
    ShowSkidMark(false);
    co_await engine::WaitForFixedUpdate{};
  }
}

}  // namespace game
