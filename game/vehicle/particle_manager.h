#pragma once
// The scene-wide effects: wind lines at nitro and at normal full speed, the finish sparks and the
// garage's upgrade sparkles. One per scene; a later one removes itself.
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/common/scene_effects.h"

namespace game {

class ParticleManager : public engine::Component, public SceneEffects {
 public:
  inline static ParticleManager* Instance = nullptr;

  // The camera's and the finish anchors' effects, held by handle.
  engine::Ref<engine::ParticleSystem> windlinesParticles;        // nitro
  engine::Ref<engine::ParticleSystem> windlinesNormalParticles;  // normal full speed
  std::vector<engine::Ref<engine::ParticleSystem>> endPointSparks;
  std::vector<engine::Ref<engine::ParticleSystem>> upgradeParticle;

  void Awake() override;
  void OnDestroy() override;

  void PlayParticle(const engine::Ref<engine::ParticleSystem>& effect);
  void StopParticle(const engine::Ref<engine::ParticleSystem>& effect);
  void PlaySpark();
  void PlayUpgrade() override;
};

}  // namespace game
