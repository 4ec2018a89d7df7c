/*
 * Drives the slide builder's level-writing commands by hand and reads back the catalogue they
 * fill. The fixture wires a builder with the module templates, the start module and one finish
 * anchor. Generate then seeds the random source, gives the builder a fresh catalogue and returns
 * the result as JSON text, so two runs compare as strings. The tests read the builder's fields
 * after each call and step the engine a frame where they look at what stays in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/save/player_pref.h"
#include "game/track/levels_data_json.h"
#include "game/track/toboggan_generator.h"
#include "track_slide_helpers.h"

namespace game {
namespace {

using engine::GameObject;

// The slide builder as the authoring command finds it: templates, a finish anchor and a catalogue.
class AuthoringTest : public slide_test::SlideScene {
 protected:
  void SetUp() override {
    SlideScene::SetUp();
    builder = &engine::CreateGameObject("Builder").AddComponent<TobogganGenerator>();
    builder->types = templates.types();
    builder->startModule = templates.startModule();
    builder->endPoints = {engine::Instantiate(*templates.endPoints()[0])};
  }

  // 12 levels from length 15, as the shipped catalogue starts, filled after `premade` entries.
  std::string Generate(uint32_t seed, int premade = 0) {
    // The seed has to be set before GenerateLevelsNew draws its modules, or equal seeds would not
    // give equal text.
    engine::Random::InitState(seed);
    builder->levelsData = std::make_shared<LevelsData>();
    builder->levelsData->Levels.resize(static_cast<size_t>(premade));
    builder->levelsToGenerate = 12;
    builder->levelCreationIncrementer = premade;
    builder->length = 15;
    builder->GenerateLevelsNew();
    return WriteLevelsData(*builder->levelsData);
  }

  TobogganGenerator* builder = nullptr;
};

TEST_F(AuthoringTest, GeneratedLevelsRecordTheirModulesAndTheStartAndRepeatWithTheSeed) {
  const std::string first = Generate(7, 3);
  EXPECT_EQ(Generate(7, 3), first);
  EXPECT_NE(Generate(8, 3), first);
  Generate(7, 3);

  // The last call leaves the seed 7 catalogue in the builder: 3 entries made beforehand and 12
  // generated ones, 15 in total.
  const std::vector<LevelsData::Level>& levels = builder->levelsData->Levels;
  ASSERT_EQ(levels.size(), 15u);
  for (size_t n = 3; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    const int levelNo = static_cast<int>(n) - 3;
    // Names count the generated entries from one, not from their place in the list: the entry at
    // index 3 is number 1.
    EXPECT_EQ(levels[n].levelName, "关卡 " + std::to_string(levelNo + 1));
    // The length grows by one from the twelfth level on.
    const size_t modules = levelNo > 10 ? 16 : 15;
    ASSERT_EQ(levels[n].trackData.size(), modules + 1);
    EXPECT_EQ(levels[n].trackData.back().trackType, TrackType::StraightWay_3);
    const TrackType opening = levels[n].trackData.front().trackType;
    EXPECT_TRUE(IsSpiral(opening) || opening <= TrackType::Curve_Veriation_5) << ToString(opening);
  }
  EXPECT_EQ(builder->levelCreationIncrementer, 15);
}

TEST_F(AuthoringTest, BuiltLevelsAreRemovedAtTheEndOfTheFrame) {
  Generate(1);
  EXPECT_NE(GameObject::Find("Level-0"), nullptr);
  EXPECT_NE(GameObject::Find("Level-11"), nullptr);
  // The levels can be found until a frame has run, since destruction waits for its end. The anchor
  // is not part of them and must survive.
  engine.Frame();
  EXPECT_EQ(GameObject::Find("Level-0"), nullptr);
  EXPECT_EQ(GameObject::Find("Level-11"), nullptr);
  EXPECT_NE(builder->endPoints.front().get(), nullptr);
}

TEST_F(AuthoringTest, SkippedModulesStayOutOfTheFirstFourPositions) {
  for (const auto& type : templates.types()) {
    if (IsSpiral(*ParseTrackType(type->name))) builder->initialSkip.push_back(type);
  }
  Generate(3);
  // Without this flag the loop would also pass if the skip list kept spirals out of the whole
  // level.
  bool spiralLater = false;
  for (const LevelsData::Level& level : builder->levelsData->Levels) {
    for (size_t i = 0; i < level.trackData.size(); ++i) {
      const bool spiral = IsSpiral(level.trackData[i].trackType);
      if (i < 4) {
        EXPECT_FALSE(spiral) << level.levelName << " position " << i;
      }
      spiralLater = spiralLater || spiral;
    }
  }
  EXPECT_TRUE(spiralLater);
}

TEST_F(AuthoringTest, StartGeneratingLevelsFillsOnlyAnEmptyCatalogue) {
  builder->levelsData = std::make_shared<LevelsData>();
  builder->levelsData->Levels.resize(1);
  builder->StartGeneratingLevels(4);
  EXPECT_EQ(builder->levelsData->Levels.size(), 1u);

  builder->levelsData->Levels.clear();
  builder->length = 15;
  builder->StartGeneratingLevels(4);
  const std::vector<LevelsData::Level>& levels = builder->levelsData->Levels;
  ASSERT_EQ(levels.size(), 4u);
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    // Each entry's length grows by one: length - 1 random modules and the start module.
    EXPECT_EQ(levels[n].trackData.size(), 16 + n);
    EXPECT_EQ(levels[n].trackData.back().trackType, TrackType::StraightWay_3);
  }
  // Unlike after GenerateLevelsNew, the built level is still under the builder once the frame has
  // ended.
  engine.Frame();
  EXPECT_NE(builder->transform().Find("Level-3"), nullptr);
}

TEST_F(AuthoringTest, TestButtonAdvancesTheStoredLevel) {
  engine::PlayerPrefs::DeleteAll();
  builder->TestButton();
  EXPECT_EQ(PlayerPref::LevelNumber(), 1);
  // 99 is as far as the number goes: another press leaves it there.
  PlayerPref::SetLevelNumber(99);
  builder->TestButton();
  EXPECT_EQ(PlayerPref::LevelNumber(), 99);
  engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace game
