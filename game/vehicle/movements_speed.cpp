/*
 * Changes speedMultiplier, the factor UpdateOnPathMovement applies to speed. Two coroutines ramp
 * it from startMultiplier to endMultiplier, and a third adds a share to it for a set time.
 */
#include "engine/core/time.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/particle_manager.h"

namespace game {

namespace {
constexpr float kSpeedLossSeconds = 3.f;
}  // namespace

void Movements::FakeSpeedSystem() { StartCoroutine("IncreaseSpeedOverTime", IncreaseSpeedOverTime()); }

engine::Routine Movements::IncreaseSpeedOverTime() {
  speedMultiplier = startMultiplier;
  for (float elapsed = 0.f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    // Halfway through duration, a ramp from 0.2 to 1 stands at 0.6.
    speedMultiplier = startMultiplier + (endMultiplier - startMultiplier) * engine::Mathf::Clamp01(elapsed / duration);
    co_await engine::NextFrame{};
  }
  if (!isAiCar && speedMultiplier > kFullSpeedShare) {
    if (ParticleManager* particles = ParticleManager::Instance) {
      particles->PlayParticle(particles->windlinesNormalParticles);
    }
  }
  speedMultiplier = endMultiplier;
}

void Movements::ApplyTempMultiplicator(float multiplicator, float seconds) {
  StartCoroutine(TempMultiplicator(multiplicator, seconds));
}

engine::Routine Movements::TempMultiplicator(float multiplicator, float seconds) {
  // Adding instead of multiplying lets overlapping changes end in either order: 1.5 and 2 add 0.5
  // and 1, and each takes back its own share.
  speedMultiplier += multiplicator - 1.f;
  co_await engine::WaitForSeconds{seconds};
  speedMultiplier -= multiplicator - 1.f;
}

engine::Routine Movements::KillSpeedOnHit() {
  for (float elapsed = 0.f; elapsed < kSpeedLossSeconds; elapsed += engine::Time::deltaTime()) {
    // The first pass drops the car to startMultiplier. Progress is measured against duration, not
    // this loop's 3 seconds: with a duration of 6 the ramp is half done when the loop ends, and
    // the last assignment supplies the rest.
    speedMultiplier = startMultiplier + (endMultiplier - startMultiplier) * engine::Mathf::Clamp01(elapsed / duration);
    co_await engine::NextFrame{};
  }
  if (!isAiCar && speedMultiplier > kFullSpeedShare) {
    if (ParticleManager* particles = ParticleManager::Instance) {
      particles->PlayParticle(particles->windlinesNormalParticles);
    }
  }
  speedMultiplier = endMultiplier;
}

void Movements::ApplyTempDeviation(float, float) { StartCoroutine(TempDeviation()); }

engine::Routine Movements::TempDeviation() {
  deviationModifAuthorization = false;
  co_await engine::WaitForFixedUpdate{};
  deviationModifAuthorization = true;
}

}  // namespace game
