/*
 * Pins the numeric values and spellings of two enumerations, then exercises the list of levels
 * built on them. InitTotalLevels appends empty levels, Addlevel turns a module name into a kind
 * and appends it with the module's local pose to one of those levels, and GetLevelTackData looks a
 * level up by index. A level therefore has to exist before a module can be recorded in it, and the
 * tests call the methods in that order. Names that match no kind are not refused but fall back to
 * StraightWay_3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/track/levels_data.h"

namespace game {
namespace {

// A kind's position in the list is its enum value, so reordering or renaming a kind fails here.
// The same order puts the spirals at 3 to 5, the range IsSpiral is checked against.
TEST(TrackTypeTest, ValuesAndNamesAreTheStoredOnes) {
  const std::vector<std::string> names = {"Curve_Veriation_1",
                                          "Curve_Veriation_4",
                                          "Curve_Veriation_5",
                                          "Spiral_1",
                                          "Spiral_2",
                                          "Spiral_3",
                                          "StraightWay_3",
                                          "StraightWay_4",
                                          "StraightWay_5",
                                          "Turn_Right",
                                          "Turn_Right3_01",
                                          "Turn_Right_2",
                                          "U_Turn"};
  // Stops the test on a mismatch, because the loop below runs to kTrackTypeCount and would index
  // past the end of a shorter list.
  ASSERT_EQ(static_cast<int>(names.size()), kTrackTypeCount);
  for (int value = 0; value < kTrackTypeCount; ++value) {
    const auto kind = static_cast<TrackType>(value);
    EXPECT_EQ(ToString(kind), names[value]);
    EXPECT_EQ(ParseTrackType(names[value]), kind);
    EXPECT_EQ(IsSpiral(kind), value >= 3 && value <= 5) << names[value];
  }
  // ParseTrackType is case-sensitive; ignoring case is left to LevelsData::GetTrackType.
  EXPECT_FALSE(ParseTrackType("spiral_1"));
}

TEST(SceneNameTest, ValuesAndNamesAreTheStoredOnes) {
  // The odd spellings are the ones accepted: "GameplyCity" parses, while the tidier "GameplayCity"
  // is refused at the end of the test.
  const std::vector<std::string> names = {
      "Splash",      "Loading", "Menu",  "VelomarRacing_New", "GameplayIndustrial", "GameplyCity",
      "NeonGamplay", "Store",   "Garage"};
  for (size_t value = 0; value < names.size(); ++value) {
    const auto scene = static_cast<SceneName>(value);
    EXPECT_EQ(ToString(scene), names[value]);
    EXPECT_EQ(ParseSceneName(names[value]), scene);
  }
  EXPECT_FALSE(ParseSceneName("GameplayCity"));
}

TEST(LevelsDataTest, ModuleNamesParseIntoKinds) {
  struct Case {
    std::string name;
    // Ignores case but needs the whole name: "SPIRAL_2" gives Spiral_2, while "Spiral_1(Clone)"
    // falls back to StraightWay_3.
    TrackType anyCase;    // GetTrackType
    // Needs the exact spelling, so "u_turn" falls back here although the other parser accepts it.
    // With both parsers a result of StraightWay_3 may be a real match or the fallback; the caller
    // cannot tell which.
    TrackType exactCase;  // GetTrackType2
  };
  const std::vector<Case> cases = {
      {"U_Turn", TrackType::U_Turn, TrackType::U_Turn},
      {"u_turn", TrackType::U_Turn, TrackType::StraightWay_3},
      {"SPIRAL_2", TrackType::Spiral_2, TrackType::StraightWay_3},
      {"turn_right3_01", TrackType::Turn_Right3_01, TrackType::StraightWay_3},
      {"Curve_Veriation_5", TrackType::Curve_Veriation_5, TrackType::Curve_Veriation_5},
      {"Start_Module", TrackType::StraightWay_3, TrackType::StraightWay_3},
      {"Spiral_9", TrackType::StraightWay_3, TrackType::StraightWay_3},
      {"Spiral_1(Clone)", TrackType::StraightWay_3, TrackType::StraightWay_3},
      {"", TrackType::StraightWay_3, TrackType::StraightWay_3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelsData::GetTrackType(c.name), c.anyCase) << c.name;
    EXPECT_EQ(LevelsData::GetTrackType2(c.name), c.exactCase) << c.name;
  }
  for (int value = 0; value < kTrackTypeCount; ++value) {
    const auto kind = static_cast<TrackType>(value);
    EXPECT_EQ(LevelsData::GetTrackType(ToString(kind)), kind);
    EXPECT_EQ(LevelsData::GetTrackType2(ToString(kind)), kind);
  }
}

// Each call appends after what is already there and starts numbering at 1 again, so names can
// repeat. One level added by hand plus calls with 2, 3 and -1 gives 1 + 2 + 3 = 6 levels; the
// negative count adds none. "init" is logged once per added level, hence five lines.
TEST(LevelsDataTest, InitTotalLevelsCountsNamesFromOneInEachCall) {
  engine::LogCapture log(engine::LogCapture::Channel::Engine);
  LevelsData data;
  data.Levels.push_back({"Level_01", SceneName::NeonGamplay, {{TrackType::U_Turn}}});
  data.InitTotalLevels(2);
  data.InitTotalLevels(3);
  data.InitTotalLevels(-1);

  std::vector<std::string> names;
  for (const LevelsData::Level& level : data.Levels) names.push_back(level.levelName);
  EXPECT_EQ(names, (std::vector<std::string>{"Level_01", "关卡 1", "关卡 2", "关卡 1", "关卡 2", "关卡 3"}));
  // Starts at 1 to skip the level added by hand, which has its own scene and track data.
  for (size_t i = 1; i < data.Levels.size(); ++i) {
    EXPECT_EQ(data.Levels[i].sceneName, SceneName::VelomarRacing_New);
    EXPECT_TRUE(data.Levels[i].trackData.empty());
  }
  EXPECT_EQ(log.lines(), std::vector<std::string>(5, "init"));
}

// The parent is moved and turned so that local and world poses differ: a world position would be
// off by about 100 in x, and a world heading would be 315 degrees rather than 270.
TEST(LevelsDataTest, AddlevelRecordsKindAndLocalPoseOfTheModule) {
  engine::LogCapture quiet(engine::LogCapture::Channel::Engine);
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().active();
  engine::GameObject& parent = scene.CreateGameObject("Level-30");
  parent.transform().SetPosition({100.f, 0.f, 0.f});
  parent.transform().SetRotation(engine::Quat::Euler(0.f, 45.f, 0.f));
  engine::GameObject& module = scene.CreateGameObject("Spiral_2(Clone)", &parent.transform());
  module.transform().SetLocalPosition({1.f, -20.f, 3.5f});
  module.transform().SetLocalEulerAngles({0.f, 270.f, 0.f});
  module.transform().SetLocalScale({2.f, 2.f, 2.f});

  LevelsData data;
  data.InitTotalLevels(2);
  // The index counts from 0, so 1 means the second level, and the first must stay empty. The kind
  // comes from the name passed in, not from the object's own name, which is why "Start_Module" is
  // recorded as StraightWay_3 for the same object.
  data.Addlevel(1, "Spiral_2", module.transform());
  data.Addlevel(1, "Start_Module", module.transform());

  ASSERT_TRUE(data.Levels[0].trackData.empty());
  const std::vector<LevelsData::TrackData>& records = data.Levels[1].trackData;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].trackType, TrackType::Spiral_2);
  EXPECT_EQ(records[1].trackType, TrackType::StraightWay_3);
  EXPECT_EQ(records[0].position, engine::Vector3(1.f, -20.f, 3.5f));
  EXPECT_NEAR(records[0].rotation.y, 270.f, 1e-3f);
  EXPECT_NEAR(records[0].rotation.x, 0.f, 1e-3f);
  EXPECT_EQ(records[0].size, engine::Vector3(2.f));
}

// With one level the only valid index is 0, so 1 and -1 test both edges. Each refused call logs
// one line on the Game channel.
TEST(LevelsDataTest, AddlevelOutsideTheCatalogueRecordsNothing) {
  engine::LogCapture quiet(engine::LogCapture::Channel::Engine);
  engine::Engine engine;
  engine::GameObject& module = engine.scenes().active().CreateGameObject("U_Turn");
  LevelsData data;
  data.InitTotalLevels(1);
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  data.Addlevel(1, "U_Turn", module.transform());
  data.Addlevel(-1, "U_Turn", module.transform());
  EXPECT_TRUE(data.Levels[0].trackData.empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

// Comparing addresses shows that the caller gets the stored level itself, not a copy.
TEST(LevelsDataTest, GetLevelTackDataIsNullOutsideTheCatalogue) {
  engine::LogCapture quiet(engine::LogCapture::Channel::Engine);
  LevelsData data;
  EXPECT_EQ(data.GetLevelTackData(0), nullptr);
  data.InitTotalLevels(3);
  EXPECT_EQ(data.GetLevelTackData(-1), nullptr);
  EXPECT_EQ(data.GetLevelTackData(3), nullptr);
  EXPECT_EQ(data.GetLevelTackData(0), &data.Levels[0]);
  EXPECT_EQ(data.GetLevelTackData(2), &data.Levels[2]);
}

}  // namespace
}  // namespace game
