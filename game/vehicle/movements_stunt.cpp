/*
 * Starts a flight when the car moves sideways fast enough or reaches the edge.
 * CheckForFastMovement keeps recent movements in a ring buffer; until it has filled once, the edge
 * test alone decides, and afterwards the average speed with its cooldown is tried first.
 * PerformStunt then calls StartFly unless the delay after the last take-off is still running.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/vehicle/movements.h"

namespace game {

void Movements::CheckForFastMovement(const engine::Vector3& currentLateralMovement) {
  // The buffer is allocated once when the car is created; its size is the sample count from then on.
  const int samples = static_cast<int>(lateralMovements.size());
  if (samples == 0) return;
  lateralMovements[static_cast<size_t>(currentMovementIndex % samples)] = currentLateralMovement;
  currentMovementIndex = (currentMovementIndex + 1) % samples;
  // The index returns to 0 once the last slot is written: with 10 samples, after ten calls in a
  // row without a stunt.
  if (currentMovementIndex == 0) bufferFull = true;

  const bool atEdge = engine::Vector::Magnitude(lateralDeviation) >= maxLateralDeviation - lateralEjection;
  if (!bufferFull) {
    if (atEdge) {
      PerformStunt();
      timeSinceLastStunt = 0.f;
      currentMovementIndex = 0;
      engine::Logger::Log("perform stunt based on edge");
    }
    return;
  }

  if (CalculateAverageSpeed() > stuntTriggerSpeed && timeSinceLastStunt >= stuntCooldown) {
    PerformStunt();
    timeSinceLastStunt = 0.f;
    currentMovementIndex = 0;
  } else if (atEdge) {
    PerformStunt();
    timeSinceLastStunt = 0.f;
    currentMovementIndex = 0;
    engine::Logger::Log("perform stunt based on edge speed else");
  }
  timeSinceLastStunt += engine::Time::unscaledDeltaTime();
}

float Movements::CalculateAverageSpeed() const {
  if (lateralMovements.empty()) return 0.f;
  engine::Vector3 sum = engine::Vec3::zero;
  for (const engine::Vector3& move : lateralMovements) sum += move;
  // The vectors are summed before the length is taken, so moves left and right cancel out. A mean
  // of 0.1 per sample at a step of 0.02 gives 5 units per second.
  return engine::Vector::Magnitude(sum) / static_cast<float>(lateralMovements.size()) / engine::Time::fixedDeltaTime();
}

void Movements::PerformStunt() {
  engine::Logger::Log("Fast movement stunt triggered!");
  if (userFlightDelay > 0.f) return;
  engine::Logger::Log("Off Path lateralEjection");
  StartFly();
}

void Movements::LateralMovementsOnTutorial(bool isOnTutorial) {
  if (isOnTutorial) {
    // Calls with true and false must alternate: a second true in a row would cache the already
    // scaled threshold.
    cacheStuntTriggerSpeed = stuntTriggerSpeed;
    stuntTriggerSpeed = engine::Time::timeScale() * stuntTriggerSpeed;
  } else {
    stuntTriggerSpeed = cacheStuntTriggerSpeed;
  }
  engine::Logger::Log(std::string("ejectionThresold ") + (isOnTutorial ? "true" : "false"));
}

}  // namespace game
