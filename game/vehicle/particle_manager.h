#pragma once
// The scene-wide effects: wind lines at nitro and at normal full speed, the finish sparks and the
// garage's upgrade sparkles. One per scene; a later one removes itself.
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class ParticleManager : public engine::Component {
 public:
  inline static ParticleManager* Instance = nullptr;

  engine::ParticleSystem* windlinesParticles = nullptr;        // nitro
  engine::ParticleSystem* windlinesNormalParticles = nullptr;  // normal full speed
  std::vector<engine::ParticleSystem*> endPointSparks;
  std::vector<engine::ParticleSystem*> upgradeParticle;

  void Awake() override;
  void OnDestroy() override;

  void PlayParticle(engine::ParticleSystem* effect);
  void StopParticle(engine::ParticleSystem* effect);
  void PlaySpark();
  void PlayUpgrade();
};

}  // namespace game
