#pragma once
// A shrinking obstacle on the track: when the player's car drives into its trigger, it throws dust, shrinks
// away and is hidden once its effects have played.
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class Obstacle : public engine::Component {
 public:
  engine::GameObject* obstacle = nullptr;  // the object that shrinks and is hidden
  engine::ParticleSystem* dustParticle = nullptr;
  engine::ParticleSystem* hitParticle = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Shrink();
  engine::Routine HideAfterEffects();
};

}  // namespace game
