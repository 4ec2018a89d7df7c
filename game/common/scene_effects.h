#pragma once
// What the garage uses of the scene-wide effects without depending on the car's folder: the upgrade
// sparkles. ParticleManager (game/vehicle) is the one set of scene effects.

namespace game {

class SceneEffects {
 public:
  // The scene's effects; null when there are none.
  static SceneEffects* current();

  virtual void PlayUpgrade() = 0;

 protected:
  ~SceneEffects() = default;
};

}  // namespace game
