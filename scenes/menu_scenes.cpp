/*
 * Ties the splash and garage scene names to their builders; the garage's callback keeps shared
 * ownership of both catalogues, so they live as long as it does and each garage build reads the
 * same data.
 */
#include "scenes/menu_scenes.h"

#include <string>
#include <utility>

#include "game/common/scene_name.h"

namespace scenes {

void RegisterMenuScenes(engine::Scenes& scenes, std::shared_ptr<const game::LevelsData> levels,
                        std::shared_ptr<const game::ShopData> shop) {
  scenes.Register(std::string(game::ToString(game::SceneName::Splash)), BuildSplashScene);
  scenes.Register(std::string(game::ToString(game::SceneName::Garage)),
                  [levels = std::move(levels), shop = std::move(shop)](engine::Scene& scene) {
                    BuildGarageScene(scene, levels, shop);
                  });
}

}  // namespace scenes
