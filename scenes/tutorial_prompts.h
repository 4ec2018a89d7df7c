#pragma once
// The race's tutorial prompts and the script that shows them; the triggers on the track find the script.
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/race_ui/game_tutorial_script.h"

namespace scenes {

game::GameTutorialScript& BuildTutorialPrompts(engine::Scene& scene, engine::Transform& canvas);

}  // namespace scenes
