#pragma once
// The gameplay scene's shared effects: tyre marks, wind lines and finish sparks, the player's exhaust
// flames, the sound manager with its channels and clips, and the mix of the cars' sounds.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {
class InGameUI;
}

namespace scenes {

// Wind lines follow `camera`; every finish anchor gets sparks over its pool.
void BuildRaceEffects(engine::Scene& scene, engine::GameObject& camera,
                      const std::vector<engine::GameObject*>& finishAnchors);

// The cars' sounds duck under the race controller's result, nitro and pause panels.
void BuildRaceSoundMix(engine::Scene& scene, const game::InGameUI& ui);

}  // namespace scenes
