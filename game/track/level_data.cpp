/*
 * Starts a premade level: the race path is built first, then the player's car is chosen, the cars
 * are spawned and the camera moves to the lobby spot. Spawning goes through the shared
 * TobogganGenerator instance; without it this code spawns no cars, though the camera step still
 * runs.
 */
#include "game/track/level_data.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/garage/garage_manager.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"

namespace game {

using engine::Logger;

void LevelData::OnEnable() {
  InitStaticPath();
  SpawnCharacters();
}

void LevelData::InitStaticPath() {
  TobogganGenerator::BuildPremadePath(tobogganModule);
  TotalPath = TobogganGenerator::TotalPath;
}

void LevelData::SetPlayerCar() {
  GarageManager& garage = GarageManager::Instance();
  garage.InitGarage();
  playerSelectedCar = garage.GetSelectedCar();
  if (const TobogganGenerator* builder = TobogganGenerator::instance) {
    // An unmatched name leaves any earlier template in place.
    if (auto match = builder->FindPlayerCar(playerSelectedCar)) playerPrefab = std::move(match);
  }
}

void LevelData::SpawnCharacters() {
  SetPlayerCar();
  if (TobogganGenerator* builder = TobogganGenerator::instance) {
    // Logs and carries on: SpawnPlayer is still called, with a null template.
    if (!playerPrefab) Logger::LogError("prefab is null");
    Logger::Log(std::to_string(PlayerPref::LevelNumber()) + "is level");
    builder->SpawnPlayer(playerPrefab);
    builder->SpawnStartingAICars(AIPrefab, aIData.get());
  }
  engine::Camera* camera = engine::Camera::main();
  const engine::GameObject* lobby = engine::GameObject::Find(cameraLobbyPlaceHolderGameObjectName);
  // With either one absent the camera stays where it is.
  if (camera && lobby) {
    camera->transform().SetPositionAndRotation(lobby->transform().position(), lobby->transform().rotation());
  }
}

LevelData& AddLevelData(engine::GameObject& root, const std::vector<TobogganModule*>& modules,
                        const LevelDataSetup& setup) {
  auto& level = root.AddComponent<LevelData>();
  for (TobogganModule* module : modules) {
    // Null modules are skipped and the rest keep their finish-to-start order.
    if (module) level.tobogganModule.emplace_back(*module);
  }
  level.AIPrefab = setup.AIPrefab;
  level.aIData = setup.aIData;
  return level;
}

}  // namespace game
