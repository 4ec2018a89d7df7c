#pragma once
// The race the screenshot draws: the gameplay scene of the stored level, seen by the scene's own camera.
#include "engine/loop/engine.h"
#include "scenes/game_content.h"

namespace app {

// Registers the gameplay scenes and loads the one the stored level's catalogue entry names; it is built
// on the next frames. `content` must outlive the engine's scenes.
void LoadStoredLevel(engine::Engine& engine, const scenes::GameContent& content);

}  // namespace app
