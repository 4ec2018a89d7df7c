#pragma once
// The player car's exhaust flames: yellow normally, blue under nitro. One per scene.
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class PlayerParticles : public engine::Component {
 public:
  inline static PlayerParticles* Instance = nullptr;

  engine::ParticleSystem* yellowNitroLeft = nullptr;
  engine::ParticleSystem* yellowNitroRight = nullptr;
  engine::ParticleSystem* blueNitroLeft = nullptr;
  engine::ParticleSystem* blueNitroRight = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void SwitchNitro(bool toggle);
};

}  // namespace game
