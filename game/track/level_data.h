#pragma once
// The component on a premade level's root: its slide modules and the cars it races with. When the level
// becomes active it builds the race path from its modules and has the slide builder place the cars.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/track/ai_data.h"
#include "game/track/toboggan_module.h"

namespace game {

class LevelData : public engine::Component {
 public:
  std::shared_ptr<const engine::Template> playerPrefab;  // chosen when the level starts
  float aiCarSpawnDistance = 0.f;
  std::vector<std::shared_ptr<const engine::Template>> AIPrefab;
  std::string cameraLobbyPlaceHolderGameObjectName = "CameraLobbyPlaceHolder";
  float spawnPosPercent = 0.f;
  // The race path once built, for inspection.
  std::shared_ptr<const std::vector<engine::Vector3>> TotalPath;
  // From the finish to the start, like a catalogue entry's modules.
  std::vector<engine::Ref<TobogganModule>> tobogganModule;
  std::vector<engine::Ref<engine::GameObject>> jumpPoints;
  std::vector<engine::Ref<engine::GameObject>> landPoints;
  std::shared_ptr<const AIData> aIData;
  std::string playerSelectedCar;

  void OnEnable() override;

  void InitStaticPath();
  // Matches the selected car against the slide builder's player templates.
  void SetPlayerCar();
  void SpawnCharacters();
};

// What every premade level races with besides its own modules.
struct LevelDataSetup {
  std::vector<std::shared_ptr<const engine::Template>> AIPrefab;
  std::shared_ptr<const AIData> aIData;
};

// Gives a premade level's root its LevelData; `modules` run from the finish up, the anchor not among them.
// Call it while the template builds, so the level starts with everything wired.
LevelData& AddLevelData(engine::GameObject& root, const std::vector<TobogganModule*>& modules,
                        const LevelDataSetup& setup);

}  // namespace game
