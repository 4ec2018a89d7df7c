/*
 * Runs the builder's balancing routine on a hand-made race and checks when, where and how it drops
 * extra cars. The fixture puts the path in the static TotalPath, gives the disabled player
 * follower fixed progress values and hands the builder a car template and a roster. The tests
 * start the routine with CallBalanceAICars, step simulated time in frames of 0.02 s and look at
 * what was placed. The static aiCars list is shared between builder and tests and limits how many
 * cars race, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/ai/ai_car_controller.h"
#include "game/race_ui/in_game_ui.h"
#include "track_builder_scene.h"

namespace game {
namespace {

using builder_test::Car;
using builder_test::Roster;
using engine::GameObject;
using engine::Vector3;

constexpr int kPathPoints = 100;
constexpr int kFramesPerSecond = 50;  // the headless frame step is 0.02 s

// A race under way on level 5: a straight path of 100 points, the player's car on it and the balancing
// routine's inputs wired; the builder has no catalogue, so its start-up builds nothing.
class BalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    cars = CarTemplates::Register();
    PlayerPref::SetLevelNumber(5);
    std::vector<Vector3> path;
    for (int i = 0; i < kPathPoints; ++i) path.push_back({0.f, 100.f - i, 3.f * i});
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>(std::move(path));
    TobogganGenerator::aiCars.clear();

    GameObject& ui = engine::CreateGameObject("InGameUI");
    auto& controller = ui.AddComponent<InGameUI>();
    GameObject& playerCar = engine::CreateGameObject("Player");
    playerCar.SetTag("Player");
    player = &playerCar.AddComponent<Movements>();
    // Only the progress fields are read; a running follower would take the path and measure it itself.
    player->SetEnabled(false);
    // 297 is the z run of the path, 99 steps of 3; the finish cases measure the distance left
    // against it.
    player->totalPathLength = 297.f;
    player->actualWaypoint = 20;
    controller.playerMovements = *player;

    builder = &engine::CreateGameObject("Builder").AddComponent<TobogganGenerator>();
    builder->AIPrefab = {cars.ai[0]};
    UseRoster({Car(12.f)});
    engine.Frame();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    TobogganGenerator::aiCars.clear();
    engine::Resources::Clear();
  }

  // Six entries, so that the stored level number 5 is a valid index.
  void UseRoster(const std::vector<AIData::CarsData>& roster) {
    builder->aIData = std::make_shared<const AIData>(Roster(6, roster));
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }
  bool Running() const { return builder->IsCoroutineRunning("BalanceAICars"); }
  static std::vector<GameObject*> Placed() { return GameObject::FindGameObjectsWithTag("AICar"); }

  engine::Engine engine;
  CarTemplates cars;
  Movements* player = nullptr;
  TobogganGenerator* builder = nullptr;
};

TEST_F(BalanceTest, ACarIsDroppedFivePointsBehindThePlayerAfterTheFirstWait) {
  builder->CallBalanceAICars();
  RunSeconds(7.9f);
  EXPECT_TRUE(Placed().empty());
  RunSeconds(2.2f);

  const std::vector<GameObject*> placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  // Waypoint 20 less 5 is point 15, at (0, 85, 45); the car sits half a unit above it.
  const Vector3 expected = (*TobogganGenerator::TotalPath)[15] + Vector3{0.f, 0.5f, 0.f};
  EXPECT_EQ(placed[0]->GetComponent<Movements>()->posOnPath, expected);
  EXPECT_EQ(placed[0]->transform().parent(), &builder->transform());
  const Vector3 along =
      engine::Vector::Normalized((*TobogganGenerator::TotalPath)[15] - (*TobogganGenerator::TotalPath)[14]);
  EXPECT_LT(engine::Vector::Angle(placed[0]->transform().forward(), along), 1e-2f);
  EXPECT_EQ(TobogganGenerator::aiCars.size(), 1u);
  EXPECT_TRUE(Running());
}

TEST_F(BalanceTest, NoCarNearEitherEndOfThePathButTheRoutineGoesOn) {
  // 10 and 90 are refused as well as the values beyond them; 89, tried below, is accepted.
  for (int waypoint : {10, 5, kPathPoints - 10, kPathPoints - 3}) {
    SCOPED_TRACE(waypoint);
    player->actualWaypoint = waypoint;
    builder->CallBalanceAICars();
    RunSeconds(20.f);
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(Running());
  }
  player->actualWaypoint = kPathPoints - 11;
  // The routine still runs from the last call, so the short wait between cars applies here instead
  // of the first one of about 8 to 10 s.
  RunSeconds(4.1f);
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(BalanceTest, TenRegisteredCarsHoldTheFieldUntilOneUnregisters) {
  std::vector<GameObject*> registered;
  for (int i = 0; i < 10; ++i) {
    registered.push_back(&engine::CreateGameObject("Registered"));
    TobogganGenerator::aiCars.emplace_back(*registered.back());
  }
  builder->CallBalanceAICars();
  RunSeconds(30.f);
  EXPECT_TRUE(Placed().empty());

  // Nine cars leave one place free: the next round fills it, and the list is back at ten, which
  // blocks the ten seconds after.
  builder->UnRegisterdCar(*registered[3]);
  EXPECT_EQ(TobogganGenerator::aiCars.size(), 9u);
  RunSeconds(4.1f);
  EXPECT_EQ(Placed().size(), 1u);
  EXPECT_EQ(TobogganGenerator::aiCars.size(), 10u);
  RunSeconds(10.f);
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(BalanceTest, ThePlayerNearingTheFinishOrFinishedEndsTheRoutine) {
  struct Case {
    std::string name;
    float currentPathPosition;
    bool finished;
    bool ends;
  };
  // The limit is on the distance left, total length less current position: 222 leaves exactly 75
  // and goes on, 222.1 leaves 74.9 and stops.
  const std::vector<Case> cases = {
      {"75 units left keeps it going", 297.f - 75.f, false, false},
      {"just under 75 units left ends it", 297.f - 74.9f, false, true},
      {"a finished player ends it", 0.f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->currentPathPosition = c.currentPathPosition;
    player->finished = c.finished;
    builder->CallBalanceAICars();
    RunSeconds(10.1f);
    EXPECT_EQ(Running(), !c.ends);
    EXPECT_EQ(Placed().empty(), c.ends);
    // Destroy takes effect with the frame at the end of the loop. Cars, list entries or a routine
    // left over would otherwise count in the next case.
    for (GameObject* car : Placed()) engine::Destroy(*car);
    TobogganGenerator::aiCars.clear();
    builder->StopCoroutine("BalanceAICars");
    engine.Frame();
  }
}

TEST_F(BalanceTest, BalancingCarsAreTunedByTheirOwnThresholds) {
  struct Case {
    std::string name;
    AIData::CarsData car;
    float speedLow, speedHigh;
    float delayLow, delayHigh;
    int budgetLow, budgetHigh;
  };
  // A speed of 9 is kept and 8.9 is drawn anew from 11 to 14; a budget of 5 is kept and 4 becomes
  // 8 to 14. A short delay of 3 may end up to a second longer.
  const std::vector<Case> cases = {
      {"a speed of 9 stays", Car(9.f, 5, 3.f), 9.f, 9.f, 3.f, 4.f, 5, 5},
      {"a speed under 9 is replaced", Car(8.9f, 5, 3.f), 11.f, 14.f, 3.f, 4.f, 5, 5},
      {"a long delay becomes 2 to 4 seconds", Car(12.f, 5, 10.f), 12.f, 12.f, 2.f, 4.f, 5, 5},
      {"a budget of 4 grows", Car(12.f, 4, 3.f), 12.f, 12.f, 3.f, 4.f, 8, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseRoster({c.car});
    builder->CallBalanceAICars();
    // The first car comes within 10.1 s, then 24 s hold six waits of up to 4 s, so five cars is a
    // cautious minimum that still gives the random ranges several draws.
    RunSeconds(10.1f + 4.f * 6.f);
    const std::vector<GameObject*> placed = Placed();
    ASSERT_GE(placed.size(), 5u);
    for (GameObject* car : placed) {
      const auto& movements = *car->GetComponent<Movements>();
      const auto& ai = *car->GetComponent<AICarController>();
      EXPECT_GE(movements.speed, c.speedLow);
      EXPECT_LE(movements.speed, c.speedHigh);
      EXPECT_EQ(movements.flyingSpeed, 15.f);
      EXPECT_EQ(movements.fallSpeed, 0.f);
      EXPECT_GE(ai.jumpDelay, c.delayLow);
      EXPECT_LE(ai.jumpDelay, c.delayHigh);
      EXPECT_GE(ai.maxJumpCount, c.budgetLow);
      EXPECT_LE(ai.maxJumpCount, c.budgetHigh);
      engine::Destroy(*car);
    }
    TobogganGenerator::aiCars.clear();
    builder->StopCoroutine("BalanceAICars");
    engine.Frame();
  }
}

TEST_F(BalanceTest, ACarWithoutADriverIsPlacedButNotRegistered) {
  const engine::Template plain{"Plain", [](engine::Scene& scene) -> GameObject& {
                                 GameObject& car = scene.CreateGameObject("Plain");
                                 car.AddComponent<Movements>();
                                 return car;
                               }};
  builder->AIPrefab = {std::make_shared<const engine::Template>(plain)};
  builder->CallBalanceAICars();
  RunSeconds(10.1f);
  // The children are counted because the template sets no AICar tag for Placed() to find. Having
  // no AICarController, the car stays out of aiCars.
  ASSERT_EQ(builder->transform().childCount(), 1);
  EXPECT_EQ(builder->transform().GetChild(0)->gameObject().name(), "Plain(Clone)");
  EXPECT_TRUE(TobogganGenerator::aiCars.empty());
}

TEST_F(BalanceTest, CallingAgainRestartsTheFirstWait) {
  builder->CallBalanceAICars();
  RunSeconds(5.f);
  builder->CallBalanceAICars();
  // 12.9 s will have passed since the first call, past its longest wait, so an empty track shows
  // that the second call replaced the first routine rather than running beside it.
  RunSeconds(7.9f);
  EXPECT_TRUE(Placed().empty());
  RunSeconds(2.2f);
  EXPECT_EQ(Placed().size(), 1u);
}

}  // namespace
}  // namespace game
