#pragma once
// Shared by the suites that race on the shipped content: the gameplay scenes registered with every
// content file loaded, a scripted touch source, and the race's statics reset afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/random.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/common/game_layers.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"

namespace game {

template <class Base = ::testing::Test>
class ShippedLevelScene : public Base {
 protected:
  static constexpr int kFramesPerSecond = 50;  // the headless frame step is 0.02 s

  void SetUp() override {
    GameLayers::NameLayers();
    engine::PlayerPrefs::DeleteAll();
    content = scenes::GameContent::Load();
    for (const engine::ContentError& error : content.errors) ADD_FAILURE() << error.ToString();
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    input = std::make_shared<engine::ScriptedInputSource>();
    engine.input().SetSource(input);
  }
  void TearDown() override {
    Movements::Moving = false;
    InputManager::MouseX = 0.f;
    TobogganGenerator::aiCars.clear();
    engine::PlayerPrefs::DeleteAll();
    engine::Resources::Clear();
  }

  // Stores `levelIndex` as the level to play, seeds the race and loads the gameplay scene; the level is
  // built on the next frame.
  void LoadLevel(int levelIndex, uint32_t seed) {
    PlayerPref::SetLevelNumber(levelIndex);
    engine::Random::InitState(seed);
    engine.scenes().LoadScene("VelomarRacing_New");
  }

  engine::Engine engine;
  scenes::GameContent content;
  std::shared_ptr<engine::ScriptedInputSource> input;
};

}  // namespace game
