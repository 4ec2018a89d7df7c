#pragma once
// The scenes around the race: the splash scene, which creates the scene-spanning managers and loads the
// garage, and the garage scene: upgrades, the main menu with its tap that starts the race, settings and
// the shop.
#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/garage/shop_data.h"
#include "game/track/levels_data.h"

namespace scenes {

void BuildSplashScene(engine::Scene& scene);
// The play button loads the scene that the stored level's entry in `levels` names; without a catalogue or
// an entry, the default gameplay scene. The shop's cards, caps and wings come from `shop`.
void BuildGarageScene(engine::Scene& scene, std::shared_ptr<const game::LevelsData> levels,
                      std::shared_ptr<const game::ShopData> shop);
// Registers "Splash" and "Garage"; register them before the other scenes so that the splash scene is
// the first in build order.
void RegisterMenuScenes(engine::Scenes& scenes, std::shared_ptr<const game::LevelsData> levels,
                        std::shared_ptr<const game::ShopData> shop);

}  // namespace scenes
