#pragma once
// The race's menu layer: the loading cover, the boost offer before the race, the completion confetti and
// the wing meter on the completion panel, with the upgrade screen's logic that fills it.
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/garage/shop_data.h"
#include "game/race_ui/in_game_ui.h"

namespace scenes {

void BuildRaceHud(engine::Scene& scene, game::InGameUI& ui, engine::GameObject& camera, const game::ShopData& shop);

}  // namespace scenes
