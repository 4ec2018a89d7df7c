/*
 * Registers the gameplay scenes and requests the one named by the stored level's catalogue entry,
 * or VelomarRacing_New when the catalogue has no such entry.
 */
#include "app/level_view.h"

#include "game/common/scene_name.h"
#include "game/save/player_pref.h"
#include "scenes/gameplay_scene.h"

namespace app {

void LoadStoredLevel(engine::Engine& engine, const scenes::GameContent& content) {
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(game::PlayerPref::LevelNumber());
  engine.scenes().LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));
}

}  // namespace app
