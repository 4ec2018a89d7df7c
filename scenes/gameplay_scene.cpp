#include "scenes/gameplay_scene.h"

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/race_ui/in_game_ui.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/input_manager.h"
#include "scenes/race_camera.h"
#include "scenes/race_effects.h"
#include "scenes/race_hud.h"
#include "scenes/race_widgets.h"
#include "scenes/toast_widget.h"
#include "scenes/tutorial_prompts.h"

namespace scenes {

using engine::GameObject;

namespace {

struct FinishSpot {
  engine::Vector3 position;
  float yaw;
};

// Far apart, so that no slide reaches another anchor's pool or water, and away from the origin, where a
// premade level brings its own finish.
constexpr std::array<FinishSpot, 4> kFinishSpots{{
    {{-1200.f, 0.f, -1200.f}, 0.f},
    {{1200.f, 0.f, -1200.f}, 90.f},
    {{1200.f, 0.f, 1200.f}, 180.f},
    {{-1200.f, 0.f, 1200.f}, 270.f},
}};

// The player at a quarter of the first segment, the first computer car half a segment ahead of it.
constexpr float kSpawnPosPercent = 0.25f;
constexpr int kAINumber = 1;

}  // namespace

void BuildGameplayScene(engine::Scene& scene, const GameContent& content) {
  GameObject& camera = BuildRaceCamera(scene);
  game::InGameUI& ui = BuildRaceWidgets(scene);
  ui.smoothFollowCamera = camera.GetComponent<game::SmoothFollowCamera>();
  ui.finishPointChecker = scene.CreateGameObject("FinishPoint").AddComponent<game::FinishPointChecker>();
  BuildRaceHud(scene, ui, camera, content.shop ? *content.shop : game::ShopData{});
  // The prompts belong to the race screen: they leave with it when a result, crash or pause panel comes up.
  BuildTutorialPrompts(scene, ui.inGameUI.get()->transform());
  MakeToast(scene, ui.transform());
  scene.CreateGameObject("InputManager").AddComponent<game::InputManager>();

  GameObject& finishes = scene.CreateGameObject("Finishes");
  GameObject& builderObject = scene.CreateGameObject("TobogganGenerator");
  auto& builder = builderObject.AddComponent<game::TobogganGenerator>();
  const auto& anchors = content.templates.endPoints();
  std::vector<GameObject*> placedAnchors;
  for (size_t i = 0; i < anchors.size() && i < kFinishSpots.size(); ++i) {
    GameObject& anchor = engine::Instantiate(*anchors[i], kFinishSpots[i].position,
                                             engine::Quat::Euler(0.f, kFinishSpots[i].yaw, 0.f), &finishes.transform());
    builder.endPoints.emplace_back(anchor);
    placedAnchors.push_back(&anchor);
  }
  BuildRaceEffects(scene, camera, placedAnchors);
  BuildRaceSoundMix(scene, ui);
  builder.types = content.templates.types();
  builder.startModule = content.templates.startModule();
  builder.levelsData = content.levels;
  builder.aIData = content.roster;
  builder._playerCar = content.cars.players;
  builder.playerPrefab = content.cars.players.empty() ? nullptr : content.cars.players.front();
  builder.AIPrefab = content.cars.ai;
  builder.spawnPosPercent = kSpawnPosPercent;
  builder.AINumber = kAINumber;
  builder.inGameUI = ui;
}

void RegisterGameplayScenes(engine::Scenes& scenes, const GameContent& content) {
  for (std::string_view name : kGameplaySceneNames) {
    scenes.Register(std::string(name), [&content](engine::Scene& scene) { BuildGameplayScene(scene, content); });
  }
}

}  // namespace scenes
