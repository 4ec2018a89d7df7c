/*
 * Checks how the builder turns a stored level number into a raced track, from joining two modules
 * up to choosing the scene. The builder tests call it directly or load the gameplay scene with a
 * small catalogue, then compare module order, joints and the static TotalPath. The routing tests
 * add an analytics log and premade templates and follow the choice between a premade level, a
 * generated one, the fallback and another scene. Where a scene is loaded, templates and log
 * captures must be in place before Start, which also runs the builder's first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/in_game_ui.h"
#include "game/track/level_data.h"
#include "game/track/premade_levels.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/event_summary.h"
#include "testkit/temp_dir.h"
#include "track_builder_scene.h"

namespace game {
namespace {

using builder_test::BuilderScene;
using builder_test::Car;
using builder_test::Catalogue;
using builder_test::Roster;
using engine::GameObject;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A finished path ends in three equal points. The length test comes first, so a shorter path gives
// false instead of indexing before its start.
bool PathIsClosed(const std::vector<Vector3>& path) {
  const size_t n = path.size();
  return n >= 3 && path[n - 1] == path[n - 2] && path[n - 2] == path[n - 3];
}

std::vector<GameObject*> Children(const GameObject& parent) {
  std::vector<GameObject*> children;
  for (engine::Transform* child : parent.transform().children()) children.push_back(&child->gameObject());
  return children;
}

// Listed from the finish upwards, so a level built from these has Curve_Veriation_4 next to the
// start module.
const std::vector<TrackType> kModules = {TrackType::Curve_Veriation_1, TrackType::Spiral_1, TrackType::Turn_Right,
                                         TrackType::Curve_Veriation_4};

class BuilderTest : public BuilderScene {};

TEST_F(BuilderTest, JoinedModuleHangsOnTheJointWithItsYawAloneAndPutsItsMarkersFirst) {
  // No frame runs here, so the builder's start-up does not supply the list; it is set by hand for
  // InstantiateLevelOnStart to put markers in.
  TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>();
  auto& builder = engine::CreateGameObject("Builder").AddComponent<TobogganGenerator>();
  GameObject& level = engine::CreateGameObject("Level");
  // A joint that is pitched and rolled as well as turned: only its world yaw (40 + 30) may carry over.
  GameObject& anchor = engine::CreateGameObject("Anchor");
  anchor.transform().SetPositionAndRotation({100.f, 0.f, 50.f}, engine::Quat::Euler(0.f, 40.f, 0.f));
  auto& anchorModule = anchor.AddComponent<TobogganModule>();
  GameObject& joint = engine::CreateGameObject("EndLink", &anchor.transform());
  joint.transform().SetLocalPosition({0.f, 1.f, -8.f});
  joint.transform().SetLocalEulerAngles({12.f, 30.f, -7.f});
  anchorModule.endLink = joint;

  GameObject* first = builder.InstantiateLevelOnStart(
      anchor, *templates.types()[static_cast<int>(TrackType::Turn_Right)], level.transform());
  ASSERT_NE(first, nullptr);
  GameObject* second = builder.InstantiateLevelOnStart(
      *first, *templates.types()[static_cast<int>(TrackType::Spiral_1)], level.transform());
  ASSERT_NE(second, nullptr);

  EXPECT_EQ(first->transform().parent(), &level.transform());
  ExpectNear(first->transform().position(), joint.transform().position());
  // Pitch and roll must come out as zero although the joint has 12 and -7. DeltaAngle folds the
  // angles, so 359.9999 counts as close to 0.
  const Vector3 firstEuler = first->transform().eulerAngles();
  EXPECT_NEAR(engine::Mathf::DeltaAngle(firstEuler.x, 0.f), 0.f, 1e-3f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(firstEuler.z, 0.f), 0.f, 1e-3f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(firstEuler.y, 70.f), 0.f, 1e-3f);

  const engine::Transform& firstJoint = first->GetComponent<TobogganModule>()->endLink->transform();
  ExpectNear(second->transform().position(), firstJoint.position());
  EXPECT_LT(
      engine::Quat::Angle(second->transform().rotation(), engine::Quat::Euler(0.f, firstJoint.eulerAngles().y, 0.f)),
      1e-2f);

  // Building goes from the finish up while the path is driven downwards, so a new module's markers
  // go in front: the second module's, then the first's.
  std::vector<Vector3> expected = second->GetComponent<TobogganModule>()->Path();
  const std::vector<Vector3> firstMarkers = first->GetComponent<TobogganModule>()->Path();
  expected.insert(expected.end(), firstMarkers.begin(), firstMarkers.end());
  EXPECT_EQ(*TobogganGenerator::TotalPath, expected);

  engine::LogCapture log(engine::LogCapture::Channel::Game);
  // An anchor without a TobogganModule has no joint to hang on: the call returns null and leaves
  // the path as it was.
  GameObject& notAModule = engine::CreateGameObject("Rock");
  EXPECT_EQ(builder.InstantiateLevelOnStart(notAModule, *templates.startModule(), level.transform()), nullptr);
  EXPECT_EQ(*TobogganGenerator::TotalPath, expected);
  EXPECT_TRUE(log.Contains("not a slide module"));
}

TEST_F(BuilderTest, GeneratedLevelChainsOneModulePerRecordAndEndsWithTheStartModule) {
  struct Case {
    std::string name;
    std::vector<TrackType> missingTemplates;
    std::vector<std::string> expected;  // from the finish up
  };
  // Removing Spiral_1 leaves a chain of four in place of five: Turn_Right then joins
  // Curve_Veriation_1 directly, as the joint check below confirms.
  const std::vector<Case> cases = {
      {"every kind has a template",
       {},
       {"Curve_Veriation_1(Clone)", "Spiral_1(Clone)", "Turn_Right(Clone)", "Curve_Veriation_4(Clone)",
        "Start_Module(Clone)"}},
      {"a kind without a template places nothing",
       {TrackType::Spiral_1},
       {"Curve_Veriation_1(Clone)", "Turn_Right(Clone)", "Curve_Veriation_4(Clone)", "Start_Module(Clone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto removeMissing = [&c](TobogganGenerator& builder) {
      for (TrackType kind : c.missingTemplates) {
        std::erase_if(builder.types, [kind](const auto& type) { return type->name == ToString(kind); });
      }
    };
    // removeMissing runs while the scene is built, before the builder starts, so the first build
    // already lacks the template.
    TobogganGenerator& builder =
        Start(30, Catalogue(31, kModules), Roster(31, {Car(8.f), Car(8.f), Car(8.f)}), removeMissing);

    const engine::Transform* parent = builder.transform().Find("Level-30");
    ASSERT_NE(parent, nullptr);
    const std::vector<GameObject*> modules = Children(parent->gameObject());
    ASSERT_EQ(modules.size(), c.expected.size());
    for (size_t i = 0; i < modules.size(); ++i) EXPECT_EQ(modules[i]->name(), c.expected[i]);
    EXPECT_EQ(builder.startPatch.get(), modules.back());
    for (size_t i = 1; i < modules.size(); ++i) {
      ExpectNear(modules[i]->transform().position(),
                 modules[i - 1]->GetComponent<TobogganModule>()->endLink->transform().position());
    }
    // The test does not settle which finish anchor is used, so a match with one of endPoints is
    // enough.
    const bool hangsOnAnAnchor =
        std::any_of(builder.endPoints.begin(), builder.endPoints.end(), [&](const engine::Ref<GameObject>& anchor) {
          return engine::Vector::Distance(anchor->GetComponent<TobogganModule>()->endLink->transform().position(),
                                          modules.front()->transform().position()) < 1e-3f;
        });
    EXPECT_TRUE(hangsOnAnAnchor);

    const std::vector<Vector3>& path = *TobogganGenerator::TotalPath;
    ASSERT_TRUE(PathIsClosed(path));
    // The bound leaves out the closing copies: with 10 points the last pair tested is 6 and 7,
    // while 7, 8 and 9 are equal.
    for (size_t i = 1; i + 2 < path.size(); ++i) ASSERT_GT(engine::Vector::Distance(path[i - 1], path[i]), 2.f) << i;
    EXPECT_EQ(path.front(), modules.back()->GetComponent<TobogganModule>()->Path().front());
    // Kept points are more than 2 units apart, so the path may stop up to 2 units short of the
    // first module's origin.
    EXPECT_LT(engine::Vector::Distance(path.back(), modules.front()->transform().position()), 2.f + 1e-3f);

    EXPECT_EQ(Cars("Player").size(), 1u);
    EXPECT_EQ(Cars("AICar").size(), 3u);
    EXPECT_EQ(TobogganGenerator::aiCars.size(), 3u);
  }
}

TEST_F(BuilderTest, ALaterBuildHandsReadersANewListAndLeavesTheirsAlone) {
  TobogganGenerator& builder = Start(30, Catalogue(31, kModules), Roster(31, {Car(8.f)}));
  // Holding the pointer keeps the old list alive, as a reader would. The rebuild has to put a new
  // list in TotalPath; editing the shared one would change the path under whoever is reading it.
  const std::shared_ptr<const std::vector<Vector3>> taken = TobogganGenerator::TotalPath;
  const std::vector<Vector3> before = *taken;

  builder.FetchDataFromScriptable(*builder.endPoints[1], 30);

  EXPECT_NE(TobogganGenerator::TotalPath, taken);
  EXPECT_EQ(*taken, before);
  EXPECT_TRUE(PathIsClosed(*TobogganGenerator::TotalPath));
}

// Gameplay scenes with an analytics wrapper that outlives them, logging to a folder of the test's own.
class RoutingTest : public BuilderScene {
 protected:
  void SetUp() override {
    BuilderScene::SetUp();
    sdk::AnalyticsService::Shared().Configure({.dataDir = temp.path()});
    GameObject& analytics = engine::CreateGameObject("Analytics");
    analytics.AddComponent<Analytics>();
    engine::DontDestroyOnLoad(analytics);
  }

  // A premade template "Levels/<name>" built like the shipped ones, its LevelData racing the roster.
  void RegisterPremade(const std::string& name) {
    PremadeLevel level{name, "Finish_2", {"Curve_Veriation_1", "Spiral_1", "Start_Module"}, {}};
    // The lambda reads content when the template is instantiated, not when it is registered. That
    // lets a test register first and still race the roster that Start stores afterwards.
    engine::Resources::Register("Levels/" + name,
                                {name, [this, level](engine::Scene& scene) -> GameObject& {
                                   const BuiltLevel built = BuildPremadeLevel(scene, level, templates);
                                   AddLevelData(*built.root, built.modules, {content.cars.ai, content.roster});
                                   return *built.root;
                                 }});
  }

  // Reads the written log and counts the starts of a level twice, as a design event and as a
  // progression funnel, and expects both to agree; a missing entry counts as 0. Numbers here are
  // one-based: stored level 29 is Level30.
  uint64_t LevelStarts(int shownLevel) const {
    std::ifstream in(sdk::EventLog::FileIn(temp.path()));
    const sdk::EventSummary summary = sdk::SummariseEvents(in);
    const auto design = summary.counts.find("Level:Start:Episode1:Level" + std::to_string(shownLevel));
    const auto funnel = std::find_if(summary.levels.begin(), summary.levels.end(), [shownLevel](const auto& f) {
      return f.level == "Episode1:level" + std::to_string(shownLevel);
    });
    const uint64_t progression = funnel == summary.levels.end() ? 0 : funnel->started;
    EXPECT_EQ(progression, design == summary.counts.end() ? 0 : design->second);
    return progression;
  }

  test_support::TempDir temp;
};

TEST_F(RoutingTest, StoredLevelPicksPremadeTemplateGeneratedBuildOrFallback) {
  struct Case {
    std::string name;
    int level;
    bool templateRegistered;
    bool premadeArrives;
    bool fallsBack;
  };
  const std::vector<Case> cases = {
      {"29 is the last premade level", 29, true, true, false},
      {"30 is the first generated level", 30, true, false, false},
      {"a missing premade template builds a generated level", 5, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelsData levels = Catalogue(31, kModules);
    // For level 30 this gives Level_30, the last premade name, so its template is registered and
    // yet must not appear. For 5 it is Level_06, which is left unregistered.
    const std::string premadeName = levels.Levels[static_cast<size_t>(std::min(c.level, 29))].levelName;
    if (c.templateRegistered) RegisterPremade(premadeName);
    engine::LogCapture log(engine::LogCapture::Channel::Game);

    TobogganGenerator& builder = Start(c.level, levels, Roster(31, {Car(8.f), Car(8.f)}));
    engine.RunFrames(3);

    const GameObject* premade = GameObject::Find(premadeName + "(Clone)");
    const engine::Transform* generated = builder.transform().Find("Level-" + std::to_string(c.level));
    EXPECT_EQ(premade != nullptr, c.premadeArrives);
    EXPECT_EQ(generated != nullptr, !c.premadeArrives);
    // The message marks the premade route rather than success: level 5 logs it too, although its
    // template is missing.
    EXPECT_EQ(log.Contains("premade level instantiated"), c.level < 30);
    EXPECT_EQ(log.Contains("Prefab " + premadeName + " could not be found in Resources folder."), c.fallsBack);
    if (c.premadeArrives) {
      const auto* data = premade->GetComponent<LevelData>();
      ASSERT_NE(data, nullptr);
      // The pointers are compared, so the level data must share the builder's list and not hold an
      // equal copy.
      EXPECT_EQ(data->TotalPath, TobogganGenerator::TotalPath);
      EXPECT_EQ(data->playerSelectedCar, "CarType1");
    }
    if (c.fallsBack) {
      // Entry 5 has no records to build from; the fallback places kFallbackModules modules and
      // adds the start module.
      EXPECT_EQ(generated->childCount(), TobogganGenerator::kFallbackModules + 1);
    }
    EXPECT_TRUE(PathIsClosed(*TobogganGenerator::TotalPath));
    EXPECT_EQ(Cars("Player").size(), 1u);
    EXPECT_EQ(Cars("AICar").size(), 2u);
    // The log grows across the cases, and the count stays at 1 because each case plays a different
    // level: 30, 31 and 6 in one-based numbers.
    EXPECT_EQ(LevelStarts(c.level + 1), 1u);
  }
}

TEST_F(RoutingTest, APremadeLevelMovesTheCameraToTheLobbySpot) {
  const LevelsData levels = Catalogue(31, kModules);
  RegisterPremade(levels.Levels[12].levelName);
  const engine::Quaternion facing = engine::Quat::Euler(10.f, 200.f, 0.f);
  // The camera and the placeholder are made while the scene is built, so both exist before the
  // builder starts and can look for them.
  Start(12, levels, Roster(31, {Car(8.f)}), [&facing](TobogganGenerator& builder) {
    engine::Scene& scene = builder.gameObject().scene();
    GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    scene.CreateGameObject("CameraLobbyPlaceHolder").transform().SetPositionAndRotation({4.f, 90.f, -20.f}, facing);
  });
  engine.RunFrames(2);

  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  ExpectNear(camera->transform().position(), {4.f, 90.f, -20.f});
  EXPECT_LT(engine::Quat::Angle(camera->transform().rotation(), facing), 1e-2f);
}

TEST_F(RoutingTest, AnEntryNamingAnotherSceneLoadsItAndBuildsNothingHere) {
  LevelsData levels = Catalogue(31, kModules);
  levels.Levels[30].sceneName = SceneName::GameplyCity;

  TobogganGenerator& builder = Start(30, levels, Roster(31, {Car(8.f)}));

  // A level, a player or a start event at this point would mean the level was begun twice, since
  // the scene loaded next begins it.
  EXPECT_EQ(builder.transform().Find("Level-30"), nullptr);
  EXPECT_TRUE(Cars("Player").empty());
  EXPECT_EQ(LevelStarts(31), 0u);

  ASSERT_TRUE(engine.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "GameplyCity"; }, 20));
  engine.Frame();
  // The new scene's own builder repeats the start-up there and builds the level.
  ASSERT_NE(TobogganGenerator::instance, nullptr);
  EXPECT_NE(TobogganGenerator::instance->transform().Find("Level-30"), nullptr);
  EXPECT_EQ(LevelStarts(31), 1u);
}

TEST_F(RoutingTest, TheFirstTwoLevelsStartWithTheNitroButtonHidden) {
  // No premade template is registered, so levels 0, 1 and 2 are built by the fallback; the button
  // depends on the stored number, not on the kind of track.
  for (const auto& [level, hidden] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {30, false}}) {
    SCOPED_TRACE(level);
    Start(level, Catalogue(31, kModules), Roster(31, {Car(8.f)}));
    ASSERT_NE(InGameUI::instance, nullptr);
    EXPECT_TRUE(InGameUI::instance->startButton->gameObject().activeSelf());
    // The race controller shows the nitro button with the start tap.
    InGameUI::instance->StartButton();
    EXPECT_EQ(InGameUI::instance->nitroButton->gameObject().activeSelf(), !hidden);
  }
}

TEST_F(BuilderTest, WithoutACatalogueNothingIsBuilt) {
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  GameObject& object = engine::CreateGameObject("Builder");
  object.AddComponent<TobogganGenerator>();
  engine.Frame();
  // The missing catalogue is reported in the log, and the start-up places no car.
  EXPECT_TRUE(log.Contains("LevelsData is not assigned!"));
  EXPECT_TRUE(Cars("Player").empty());
}

}  // namespace
}  // namespace game
