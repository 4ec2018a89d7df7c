#include "scenes/menu_scenes.h"

#include <string>

#include "game/race_ui/scene_name.h"

namespace scenes {

void RegisterMenuScenes(engine::Scenes& scenes) {
  scenes.Register(std::string(game::ToString(game::SceneName::Splash)), BuildSplashScene);
  scenes.Register(std::string(game::ToString(game::SceneName::Garage)), BuildGarageScene);
}

}  // namespace scenes
