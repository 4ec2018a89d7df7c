#pragma once
// A race of a stored level for the benchmarks: the gameplay scene loaded as the game loads it, the slide
// built, the race screen up and the start tapped, on the simulated clock.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/find_object.h"
#include "engine/scene/game_object.h"
#include "game/garage/get_boost.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"

namespace race_setup {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The cars take the race path a second after they are made; the start tap waits for that, as a person does.
constexpr float kSettleSeconds = 2.f;

inline int CountCars(engine::Scene& scene) {
  int cars = 0;
  for (const auto& object : scene.objects()) {
    cars += !object->isDestroyed() && object->activeInHierarchy() && object->GetComponent<game::Movements>();
  }
  return cars;
}

// Loads the gameplay scene of `levelIndex` (zero-based, as stored) and runs frames until its slide and race
// path are built. False when the level built none.
inline bool BuildLevel(engine::Engine& engine, const scenes::GameContent& content, int levelIndex) {
  engine::EngineLog::SetQuiet(true);
  engine::Screen::SetResolution(kWidth, kHeight);
  engine::Random::InitState(1);
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  game::PlayerPref::SetLevelNumber(levelIndex);
  const auto earlier = game::TobogganGenerator::TotalPath;
  engine.scenes().LoadScene(scenes::kGameplaySceneNames[0]);
  return engine.RunUntil(
      [&] { return game::TobogganGenerator::TotalPath != earlier && game::TobogganGenerator::TotalPath->size() > 20; },
      20);
}

// After BuildLevel: waits for the race screen, lets the cars settle, taps start and races `seconds` on.
inline bool StartRace(engine::Engine& engine, float seconds, const std::function<void()>& beforeStart = {}) {
  if (!engine.RunUntil([] { return game::InGameUI::instance != nullptr; }, 100)) return false;
  if (beforeStart) beforeStart();
  engine.RunUntil([&] { return engine.clock().time >= kSettleSeconds; }, 1000);
  // From the fifth level a boost offer comes up before the start; a player says no to it.
  if (game::GetBoost* offer = engine::FindObjectOfType<game::GetBoost>()) {
    if (engine::Button* skip = offer->skip.get()) skip->onClick.Invoke();
    engine.Frame();
  }
  game::InGameUI::instance->StartButton();
  const double started = engine.clock().time;
  engine.RunUntil([&] { return engine.clock().time >= started + seconds; }, 100000);
  return game::Movements::Moving;
}

}  // namespace race_setup
