/*
 * Checks where the builder puts the player's and the AI cars on a path, what it makes of their
 * roster data and which template the player gets. The path and the list of AI cars are static
 * members of TobogganGenerator and the level and car choice live in the player prefs, so tests
 * share them: the fixture empties the list and the prefs around each test, and tests that need a
 * path lay their own. The level number has to be stored before cars are spawned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/player_prefs.h"
#include "game/ai/ai_car_controller.h"
#include "game/common/game_layers.h"
#include "game/garage/garage_manager.h"
#include "track_builder_scene.h"

namespace game {
namespace {

using builder_test::Car;
using builder_test::Roster;
using engine::GameObject;
using engine::Vector3;

// A builder that is never started, placing cars on a race path the test lays down.
class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::NameLayers();
    engine::PlayerPrefs::DeleteAll();
    // The templates must be registered first, since the builder takes its player and AI lists from
    // the result.
    cars = CarTemplates::Register();
    builder = &engine::CreateGameObject("Builder").AddComponent<TobogganGenerator>();
    builder->_playerCar = cars.players;
    builder->AIPrefab = cars.ai;
    TobogganGenerator::aiCars.clear();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    TobogganGenerator::aiCars.clear();
    engine::Resources::Clear();
  }

  // TotalPath outlives the test, as TearDown leaves it alone. An empty vector gives a path without
  // points, not a null pointer.
  static void LayPath(std::vector<Vector3> points) {
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>(std::move(points));
  }
  // Along +Z at height 10: the first segment `first` long, then segments of 3.
  static void LayStraightPath(float first, int points = 20) {
    std::vector<Vector3> path{{0.f, 10.f, 0.f}};
    // With `first` = 12 the points lie at z = 0, 12, 15, 18 and so on; only the first gap differs.
    for (int i = 1; i < points; ++i) path.push_back({0.f, 10.f, first + 3.f * static_cast<float>(i - 1)});
    LayPath(std::move(path));
  }

  void SpawnRace(int level, const AIData& roster) {
    PlayerPref::SetLevelNumber(level);
    builder->SpawnPlayer(builder->playerPrefab);
    builder->SpawnStartingAICars(builder->AIPrefab, &roster);
  }

  // Keeps the order of the builder's list, which the tests read as the order of spawning.
  static std::vector<GameObject*> AICars() {
    std::vector<GameObject*> spawned;
    for (const auto& car : TobogganGenerator::aiCars) spawned.push_back(car.get());
    return spawned;
  }

  // Declared first, so it exists before the templates and outlives them.
  engine::Engine engine;
  CarTemplates cars;
  TobogganGenerator* builder = nullptr;
};

// Positions are counted in segments: the whole part picks the segment, the fraction the place in
// it.
TEST_F(SpawnTest, PlayerTakesTheFirstSegmentAndAICarsStaggerAheadOfIt) {
  struct Case {
    std::string name;
    int level;
    int aiNumber;
    float s0;
    float firstSegment;  // the AI cars skip a first segment longer than 10
    float sideShift;
  };
  const std::vector<Case> cases = {
      {"first levels shift a whole unit", 2, 4, 0.2f, 3.f, 1.f},
      {"later levels shift half a unit", 3, 1, 0.f, 3.f, 0.5f},
      {"a long first segment is skipped by the AI cars", 7, 0, 0.5f, 12.f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TobogganGenerator::aiCars.clear();
    LayStraightPath(c.firstSegment);
    builder->AINumber = c.aiNumber;
    builder->spawnPosPercent = c.s0;
    builder->playerPrefab = cars.players[0];

    // The roster is numbered one above the stored level, which counts from 0.
    SpawnRace(c.level, Roster(c.level + 1, std::vector<AIData::CarsData>(5, Car(12.f))));

    const GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().parent(), &builder->transform());
    // Cars sit 0.5 above the path's height of 10. The player always uses the first segment, even a
    // long one: 0.5 of 12 puts it at z = 6.
    const Vector3 expectedPlayer{0.f, 10.5f, c.s0 * c.firstSegment};
    EXPECT_LT(engine::Vector::Distance(player->transform().position(), expectedPlayer), 1e-4f);
    EXPECT_EQ(player->GetComponent<Movements>()->posOnPath, player->transform().position());

    const std::vector<GameObject*> ai = AICars();
    ASSERT_EQ(ai.size(), 5u);
    // The AI cars' segment: the first one no longer than 10.
    const float segmentStart = c.firstSegment > 10.f ? c.firstSegment : 0.f;
    for (size_t i = 0; i < ai.size(); ++i) {
      SCOPED_TRACE(i);
      const Vector3 at = ai[i]->transform().position();
      // The first AI car starts 1 / (aiNumber + 1) of a segment ahead of the player's share, and
      // the others follow at half segments. In the first case s is 0.4, 0.9 and 1.4, so z is 1.2,
      // 2.7 and 4.2; in the third it starts at 1.5, so z is 12 + 4.5 = 16.5.
      const float s = c.s0 + 1.f / static_cast<float>(c.aiNumber + 1) + 0.5f * static_cast<float>(i);
      EXPECT_NEAR(at.z, segmentStart + s * 3.f, 1e-4f);
      // Only the size of the shift is checked, since a car may stand on either side of the line.
      EXPECT_NEAR(std::abs(at.x), c.sideShift, 1e-5f);
      EXPECT_NEAR(at.y, 10.5f, 1e-5f);
      EXPECT_LT(engine::Vector::Angle(ai[i]->transform().forward(), engine::Vec3::forward), 1e-2f);
      EXPECT_EQ(ai[i]->GetComponent<Movements>()->posOnPath, at);
    }
    // A player left over from this case could be the one FindWithTag returns in the next.
    for (GameObject* car : GameObject::FindGameObjectsWithTag("Player")) engine::Destroy(*car);
    for (GameObject* car : ai) engine::Destroy(*car);
    engine.Frame();
  }
}

TEST_F(SpawnTest, AnAICarStandsOnTheSlideBelowItsSpot) {
  LayStraightPath(3.f);
  GameObject& slide = engine::CreateGameObject("Slide");
  slide.SetLayer(GameLayers::Toboggan);
  slide.transform().SetPosition({0.f, 8.5f, 10.f});
  // The box is 1 high around y = 8.5, so its top is at 9. The car is expected 0.5 above that, at
  // 9.5, instead of the 10.5 the path alone would give.
  slide.AddComponent<engine::BoxCollider>().SetSize({20.f, 1.f, 40.f});

  GameObject* car = builder->SpawnOneCharacter(*cars.ai[0], Car(12.f));

  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(car->transform().position().y, 9.5f, 1e-3f);
}

// The substitutes are drawn at random, so each case is spawned 40 times and each draw must fall
// within the bounds. Equal low and high bounds demand an exact value.
TEST_F(SpawnTest, RosterSpeedsAndJumpsAreSubstitutedByLevel) {
  struct Case {
    std::string name;
    int level;
    AIData::CarsData car;
    float templateJumpDelay;
    float speedLow, speedHigh;
    float delayLow, delayHigh;
    bool wholeDelay;
    std::vector<int> jumpBudgets;  // every budget a draw may give
  };
  // The budgets that a replaced one may take, 8 to 14.
  const std::vector<int> large = {8, 9, 10, 11, 12, 13, 14};
  std::vector<int> fourOrLarge = large;
  fourOrLarge.push_back(4);
  const std::vector<Case> cases = {
      {"level 2 keeps a slow speed", 2, Car(8.f), 10.f, 8.f, 8.f, 2.f, 4.f, true, {5}},
      {"level 3 replaces a speed of 9", 3, Car(9.f), 10.f, 11.f, 14.f, 2.f, 4.f, true, {5}},
      {"level 3 keeps a speed above 9", 3, Car(9.5f), 10.f, 9.5f, 9.5f, 2.f, 4.f, true, {5}},
      {"a short template delay draws from the roster's", 40, Car(12.f, 6, 3.f), 5.f, 12.f, 12.f, 3.f, 4.f, false, {6}},
      {"a budget of 4 may stay or grow", 40, Car(12.f, 4), 10.f, 12.f, 12.f, 2.f, 4.f, true, fourOrLarge},
      {"a budget of 3 always grows", 40, Car(12.f, 3), 10.f, 12.f, 12.f, 2.f, 4.f, true, large},
  };
  LayStraightPath(3.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPref::SetLevelNumber(c.level);
    // The template's own jump delay steers the draw: 5 expects a delay from 3 to 4 that may be
    // fractional, 10 a whole number from 2 to 4. The lambda holds `c` by reference, so the
    // template must not outlive this pass of the loop.
    const engine::Template driver{"Driver", [&c](engine::Scene& scene) -> GameObject& {
                                    GameObject& car = scene.CreateGameObject("Driver");
                                    car.AddComponent<Movements>();
                                    car.AddComponent<AICarController>().jumpDelay = c.templateJumpDelay;
                                    return car;
                                  }};
    for (int draw = 0; draw < 40; ++draw) {
      GameObject* car = builder->SpawnOneCharacter(driver, c.car);
      ASSERT_NE(car, nullptr);
      const auto& movements = *car->GetComponent<Movements>();
      const auto& ai = *car->GetComponent<AICarController>();
      EXPECT_GE(movements.speed, c.speedLow);
      EXPECT_LE(movements.speed, c.speedHigh);
      EXPECT_EQ(movements.flyingSpeed, 15.f);
      EXPECT_EQ(movements.fallSpeed, 0.f);
      EXPECT_EQ(ai.typeOfAI, c.car.typeOfAI);
      EXPECT_GE(ai.jumpDelay, c.delayLow);
      EXPECT_LE(ai.jumpDelay, c.delayHigh);
      if (c.wholeDelay) {
        EXPECT_EQ(ai.jumpDelay, std::round(ai.jumpDelay));
      }
      // Checks that the draw is one of the allowed budgets, not that each of them turns up.
      EXPECT_NE(std::find(c.jumpBudgets.begin(), c.jumpBudgets.end(), ai.maxJumpCount), c.jumpBudgets.end())
          << ai.maxJumpCount;
      engine::Destroy(*car);
    }
    engine.Frame();
  }
}

TEST_F(SpawnTest, AtMostFiveRosterCarsStartInRosterOrder) {
  for (const auto& [rosterSize, started] : std::vector<std::pair<int, size_t>>{{7, 5}, {5, 5}, {2, 2}, {0, 0}}) {
    SCOPED_TRACE(rosterSize);
    TobogganGenerator::aiCars.clear();
    LayStraightPath(3.f);
    std::vector<AIData::CarsData> roster;
    // The speeds 1, 2, 3 and so on mark the roster position. A roster of 7 must start the cars
    // with speeds 1 to 5, and an empty one none.
    for (int i = 0; i < rosterSize; ++i) roster.push_back(Car(1.f + static_cast<float>(i)));

    const AIData data = Roster(1, roster);
    PlayerPref::SetLevelNumber(0);
    builder->SpawnStartingAICars(builder->AIPrefab, &data);

    const std::vector<GameObject*> ai = AICars();
    ASSERT_EQ(ai.size(), started);
    for (size_t i = 0; i < ai.size(); ++i) EXPECT_EQ(ai[i]->GetComponent<Movements>()->speed, 1.f + i);
  }
}

TEST_F(SpawnTest, ConsecutiveStartingCarsNeverShareATemplate) {
  LayStraightPath(3.f);
  const AIData roster = Roster(1, std::vector<AIData::CarsData>(5, Car(12.f)));
  PlayerPref::SetLevelNumber(0);
  // A single race could avoid twins by chance, hence the repeats.
  for (int race = 0; race < 30; ++race) {
    TobogganGenerator::aiCars.clear();
    builder->SpawnStartingAICars(builder->AIPrefab, &roster);
    const std::vector<GameObject*> ai = AICars();
    ASSERT_EQ(ai.size(), 5u);
    // Only neighbours must differ; the same template may come back after another one.
    for (size_t i = 1; i < ai.size(); ++i) ASSERT_NE(ai[i]->name(), ai[i - 1]->name()) << "race " << race;
  }
  // One template cannot differ from itself: the cars still start.
  TobogganGenerator::aiCars.clear();
  // The capture has to exist before the spawn, or the message would be missed.
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  builder->SpawnStartingAICars({cars.ai[0]}, &roster);
  EXPECT_EQ(AICars().size(), 5u);
  EXPECT_TRUE(log.Contains("every AI car looks the same"));
}

TEST_F(SpawnTest, ThePlayerGetsTheSelectedCarsTemplate) {
  struct Case {
    std::string name;
    std::string stored;  // empty: a fresh install
    std::string owned;   // a car bought besides, if any
    std::string expected;
  };
  // An older store may hold the grant's marker with no usable selection: the race repairs it.
  const std::vector<Case> cases = {
      {"a fresh install races the starter car", "", "", "CarType1"},
      {"the selected, owned car", "CarType3", "CarType3", "CarType3"},
      {"an unknown car gives way to the first owned car", "Nope", "CarType2", "CarType2"},
      {"a selected car never bought, nothing owned: the starter again", "CarType4", "", "CarType1"},
  };
  // Each case starts from empty prefs, so what an earlier one selected or was granted does not
  // carry over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    if (!c.stored.empty()) {
      engine::PlayerPrefs::SetInt("InitfirstCar", 1);
      engine::PlayerPrefs::SetString("SelectedCarID", c.stored);
    }
    // Owning a car is stored as 1 under the car's own name.
    if (!c.owned.empty()) engine::PlayerPrefs::SetInt(c.owned, 1);
    // Starts from a preset template, so SetPlayerCar has to replace it when another car is
    // expected.
    builder->playerPrefab = cars.players[1];
    builder->SetPlayerCar();
    EXPECT_EQ(builder->playerSelectedCar, c.expected);
    ASSERT_NE(builder->playerPrefab, nullptr);
    EXPECT_EQ(builder->playerPrefab->name, c.expected);
    // The chosen car must also be recorded as owned. In the last case nothing was owned
    // beforehand, so the starter has to be granted on the way.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.expected), 1);
  }
}

// Both spawn calls return null on an empty path, and no AI car is listed.
TEST_F(SpawnTest, WithoutARacePathNoCarIsPlaced) {
  LayPath({});
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  EXPECT_EQ(builder->SpawnPlayer(cars.players[0]), nullptr);
  EXPECT_EQ(builder->SpawnOneCharacter(*cars.ai[0], Car(12.f)), nullptr);
  EXPECT_TRUE(TobogganGenerator::aiCars.empty());
  // With a usable path again, the null template is the only reason left for the player not to
  // appear.
  LayStraightPath(3.f);
  EXPECT_EQ(builder->SpawnPlayer(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("prefab is null"));
}

}  // namespace
}  // namespace game
