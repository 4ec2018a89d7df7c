#pragma once
// The gameplay scene's shared effects: tyre marks, wind lines and finish sparks, the player's exhaust
// flames, and the sound manager with its channels and clips.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace scenes {

// Wind lines follow `camera`; every finish anchor gets sparks over its pool.
void BuildRaceEffects(engine::Scene& scene, engine::GameObject& camera,
                      const std::vector<engine::GameObject*>& finishAnchors);

}  // namespace scenes
