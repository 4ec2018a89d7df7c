/*
 * Starts both effects and two routines side by side when the player's car enters the trigger. One
 * routine lowers the scale frame by frame, the other waits out the longer effect and then switches
 * the object off. Both test `obstacle` after resuming, before they use it.
 */
#include "game/vehicle/obstacle.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/common/game_layers.h"
#include "game/vehicle/car_sounds.h"

namespace game {
namespace {

void Show(engine::ParticleSystem* effect) {
  if (!effect) return;
  effect->gameObject().SetActive(true);
  effect->Play();
}

float DurationOf(const engine::ParticleSystem* effect) { return effect ? effect->duration : 0.f; }

}  // namespace

void Obstacle::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(GameTags::Player)) return;
  Show(dustParticle);
  Show(hitParticle);
  StartCoroutine("Shrink", Shrink());
  if (CarSounds* sounds = other.GetComponentInParent<CarSounds>()) sounds->ObstacleHit();
  StartCoroutine("HideAfterEffects", HideAfterEffects());
}

engine::Routine Obstacle::Shrink() {
  while (obstacle) {
    const engine::Vector3 scale = obstacle->transform().localScale();
    if (scale.x <= 0.f && scale.y <= 0.f && scale.z <= 0.f) co_return;
    // Each axis loses one unit of scale per second and stops at zero, so unequal axes finish at
    // different times.
    const float step = engine::Time::deltaTime();
    obstacle->transform().SetLocalScale(
        {std::max(scale.x - step, 0.f), std::max(scale.y - step, 0.f), std::max(scale.z - step, 0.f)});
    co_await engine::NextFrame{};
  }
}

engine::Routine Obstacle::HideAfterEffects() {
  // A missing effect counts as zero seconds, so the other one alone sets the wait.
  co_await engine::WaitForSeconds{std::max(DurationOf(dustParticle), DurationOf(hitParticle))};
  if (obstacle) obstacle->SetActive(false);
}

}  // namespace game
