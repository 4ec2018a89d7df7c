#include "app/level_view.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/scene_name.h"
#include "game/save/player_pref.h"
#include "game/track/game_layers.h"
#include "game/track/toboggan_generator.h"
#include "scenes/gameplay_scene.h"

namespace app {

void StartViewCamera::LateUpdate() {
  const std::vector<engine::Vector3>& path = *game::TobogganGenerator::TotalPath;
  if (path.empty()) return;
  const engine::Vector3 start = path.front();
  // The first point far enough down the path to give its direction.
  engine::Vector3 ahead = start + engine::Vec3::forward;
  for (const engine::Vector3& p : path) {
    if (engine::Vector::Distance(p, start) > 1.f) {
      ahead = p;
      break;
    }
  }
  engine::Vector3 flat = ahead - start;
  flat.y = 0.f;
  flat = engine::Vector::SqrMagnitude(flat) > 0.f ? engine::Vector::Normalized(flat) : engine::Vec3::forward;
  transform().SetPosition(start - flat * distanceBehind + engine::Vec3::up * height);
  transform().LookAt(start + flat * lookAhead);
}

void LoadLevelView(engine::Engine& engine, const scenes::GameContent& content) {
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(game::PlayerPref::LevelNumber());
  engine.scenes().LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));

  engine::GameObject& camera = engine.scenes().persistent().CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<StartViewCamera>();
}

engine::RenderSettings LevelViewRenderSettings() {
  engine::RenderSettings settings;
  settings.taggedBoxes.push_back({std::string(game::GameTags::Toboggan), {0.2f, 0.65f, 0.95f, 1.f}});
  return settings;
}

}  // namespace app
