#pragma once
// The garage's achievements and missions panels: their rows, the claim pop-up and the day's countdown,
// built into the empty panels of the main menu.
#include "engine/scene/scene.h"
#include "game/race_ui/hud.h"

namespace scenes {

void BuildAchievementScreen(engine::Scene& scene, game::HUD& hud);
void BuildMissionsPanel(engine::Scene& scene, game::HUD& hud);

}  // namespace scenes
