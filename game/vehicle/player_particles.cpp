/*
 * Registers a single instance and switches the flames in pairs, stopping one colour as the other
 * starts; unset flames are skipped.
 */
#include "game/vehicle/player_particles.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

namespace game {
namespace {

void Play(engine::ParticleSystem* effect, bool play) {
  if (!effect) return;
  if (play) {
    effect->Play();
  } else {
    effect->Stop();
  }
}

}  // namespace

void PlayerParticles::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void PlayerParticles::OnDestroy() {
  // A duplicate being destroyed leaves the survivor registered.
  if (Instance == this) Instance = nullptr;
}

void PlayerParticles::SwitchNitro(bool toggle) {
  Play(yellowNitroLeft, !toggle);
  Play(yellowNitroRight, !toggle);
  Play(blueNitroLeft, toggle);
  Play(blueNitroRight, toggle);
}

}  // namespace game
