#pragma once
// Shared by the slide builder suites: the gameplay scene on a small catalogue and roster of the test's
// own, started on a chosen level number, with the module and car templates registered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/car_templates.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"
#include "track_slide_helpers.h"

namespace game::builder_test {

using engine::GameObject;
using engine::Vector3;

inline LevelsData::TrackData Record(TrackType kind) { return {kind, {}, {}, {1.f, 1.f, 1.f}}; }

// `count` entries: premade ones named "Level_01".., generated ones with `modules` and the start record.
inline LevelsData Catalogue(int count, const std::vector<TrackType>& modules) {
  LevelsData levels;
  for (int n = 0; n < count; ++n) {
    LevelsData::Level& level = levels.Levels.emplace_back();
    level.levelName = "Level_" + std::string(n < 9 ? "0" : "") + std::to_string(n + 1);
    if (n < LevelsData::kPremadeLevelCount) continue;
    for (TrackType kind : modules) level.trackData.push_back(Record(kind));
    level.trackData.push_back(Record(TrackType::StraightWay_3));
  }
  return levels;
}

inline AIData Roster(int levels, const std::vector<AIData::CarsData>& cars) {
  AIData roster;
  for (int n = 0; n < levels; ++n) roster.Levels.push_back({"Level " + std::to_string(n + 1), cars});
  return roster;
}

inline AIData::CarsData Car(float speed, int maxJumpCount = 5, float jumpDelay = 10.f,
                            TypeOfAI kind = TypeOfAI::dynamicJumps) {
  return {kind, speed, maxJumpCount, 1.f, 1.f, jumpDelay};
}

class BuilderScene : public slide_test::SlideScene {
 protected:
  void SetUp() override {
    SlideScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
    content.templates = templates;
    content.cars = CarTemplates::Register();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    TobogganGenerator::aiCars.clear();
    Movements::Moving = false;
    SlideScene::TearDown();
  }

  // Loads the gameplay scene on stored level `levelNumber` and runs its first frame; `wire` may change the
  // builder before it starts.
  TobogganGenerator& Start(int levelNumber, LevelsData levels, AIData roster,
                           const std::function<void(TobogganGenerator&)>& wire = {}) {
    content.levels = std::make_shared<LevelsData>(std::move(levels));
    content.roster = std::make_shared<const AIData>(std::move(roster));
    PlayerPref::SetLevelNumber(levelNumber);
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    engine.scenes().Register("VelomarRacing_New", [this, wire](engine::Scene& scene) {
      scenes::BuildGameplayScene(scene, content);
      if (!wire) return;
      for (const auto& object : scene.objects()) {
        if (auto* builder = object->GetComponent<TobogganGenerator>()) wire(*builder);
      }
    });
    engine.scenes().LoadScene("VelomarRacing_New");
    engine.Frame();
    return *TobogganGenerator::instance;
  }

  static std::vector<GameObject*> Cars(std::string_view tag) { return GameObject::FindGameObjectsWithTag(tag); }

  scenes::GameContent content;
};

}  // namespace game::builder_test
