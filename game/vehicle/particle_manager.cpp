/*
 * Plays and stops effects held by handle, resolving each handle at the moment of use so that an
 * effect that is gone is skipped. The wind lines for normal full speed also switch the camera's
 * radial blur.
 */
#include "game/vehicle/particle_manager.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/camera/smooth_follow_camera.h"

namespace game {

// Gives callers the interface without the concrete type; null while no manager is registered.
SceneEffects* SceneEffects::current() { return ParticleManager::Instance; }

void ParticleManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void ParticleManager::OnDestroy() {
  // A duplicate removed in `Awake` must not clear the pointer to the surviving manager.
  if (Instance == this) Instance = nullptr;
}

void ParticleManager::PlayParticle(const engine::Ref<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* shown = effect.get();
  if (!shown) return;
  shown->Play();
  if (effect == windlinesNormalParticles && SmoothFollowCamera::Instance) {
    SmoothFollowCamera::Instance->OnCameraFilterBlur_Radial(true);
  }
}

void ParticleManager::StopParticle(const engine::Ref<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* shown = effect.get();
  if (!shown) return;
  shown->Stop();
  if (effect == windlinesNormalParticles && SmoothFollowCamera::Instance) {
    SmoothFollowCamera::Instance->OnCameraFilterBlur_Radial(false);
  }
}

void ParticleManager::PlaySpark() {
  for (const engine::Ref<engine::ParticleSystem>& spark : endPointSparks) {
    if (engine::ParticleSystem* shown = spark.get()) shown->Play();
  }
}

void ParticleManager::PlayUpgrade() {
  if (upgradeParticle.empty()) return;
  // Any entry but the last; the only one when there is one.
  const int last = static_cast<int>(upgradeParticle.size()) - 1;
  // The upper bound is exclusive: with four entries `last` is 3 and the pick is 0, 1 or 2.
  const int pick = last > 0 ? engine::Random::Range(0, last) : 0;
  if (engine::ParticleSystem* sparkle = upgradeParticle[static_cast<size_t>(pick)].get()) sparkle->Play();
}

}  // namespace game
