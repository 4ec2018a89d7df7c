#pragma once
// The gameplay scene's interface: the race controller on its canvas, the in-race widgets, the result,
// nitro and pause panels, the countdown and the loading cover, wired into the controller's fields.
#include "engine/scene/scene.h"
#include "game/race_ui/in_game_ui.h"

namespace scenes {

game::InGameUI& BuildRaceWidgets(engine::Scene& scene);

}  // namespace scenes
