// The field of cars on shipped generated levels: where they wait for the start, a start tapped before
// they have taken the race path, and the computer cars' ground triggers while they race.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "shipped_level_scene.h"

namespace game {
namespace {

constexpr uint32_t kSeed = 7;
// A car's body, and a little room between neighbours.
constexpr float kCarWidth = 1.f;
constexpr float kCarLength = 2.f;
constexpr float kClearance = 0.2f;
// Tyres at most this far above the slide: the car is on its wheels, bouncing over a joint or a crest.
constexpr float kOnItsWheels = 0.7f;

class RaceFieldTest : public ShippedLevelScene<> {
 protected:
  void LoadLevel(int levelIndex) {
    ShippedLevelScene::LoadLevel(levelIndex, kSeed);
    engine.Frame();
  }

  static std::vector<engine::GameObject*> Cars() {
    std::vector<engine::GameObject*> cars = engine::GameObject::FindGameObjectsWithTag("Player");
    for (engine::GameObject* car : engine::GameObject::FindGameObjectsWithTag("AICar")) cars.push_back(car);
    return cars;
  }
};

TEST_F(RaceFieldTest, NoTwoCarsOverlapWhereTheyWaitForTheStart) {
  for (int levelIndex : {30, 45, 99}) {
    SCOPED_TRACE(levelIndex);
    LoadLevel(levelIndex);
    const std::vector<engine::GameObject*> cars = Cars();
    ASSERT_GE(cars.size(), 3u);
    for (size_t i = 0; i < cars.size(); ++i) {
      for (size_t j = i + 1; j < cars.size(); ++j) {
        const engine::Vector3 apart = cars[i]->transform().InverseTransformPoint(cars[j]->transform().position());
        EXPECT_TRUE(std::abs(apart.x) >= kCarWidth + kClearance || std::abs(apart.z) >= kCarLength + kClearance)
            << cars[i]->name() << " and " << cars[j]->name() << " are " << apart.x << " apart sideways and " << apart.z
            << " along";
      }
    }
  }
}

TEST_F(RaceFieldTest, AStartTappedBeforeTheCarsTookThePathKeepsThePlayerOnTheSlide) {
  LoadLevel(45);
  engine.RunFrames(kFramesPerSecond / 5);
  engine::GameObject* car = engine::GameObject::FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  Movements& movements = *car->GetComponent<Movements>();
  ASSERT_FALSE(movements.isIntialized);
  InGameUI::instance->StartButton();

  for (int frame = 0; frame < 6 * kFramesPerSecond; ++frame) {
    engine.Frame();
    ASSERT_TRUE(movements.onPath) << "thrown off at frame " << frame;
    ASSERT_FALSE(InGameUI::instance->invokeLevelFails);
  }
  EXPECT_GT(movements.currentPathPosition, 30.f) << "the car did not get going";
}

TEST_F(RaceFieldTest, AComputerCarOnItsWheelsKeepsFollowingThePath) {
  for (int levelIndex : {30, 44}) {
    SCOPED_TRACE(levelIndex);
    LoadLevel(levelIndex);
    engine.RunFrames(kFramesPerSecond);
    InGameUI::instance->StartButton();
    // A car passing from one module onto the next may leave the first a step before the next one reports.
    std::map<const Movements*, int> stepsOffTrack;
    int checks = 0;
    for (int frame = 0; frame < 40 * kFramesPerSecond; ++frame) {
      engine.Frame();
      for (engine::GameObject* car : engine::GameObject::FindGameObjectsWithTag("AICar")) {
        const Movements* movements = car->GetComponent<Movements>();
        if (!movements || !movements->enabled() || !movements->isIntialized || !movements->onPath ||
            movements->finished || !movements->IsCarOnGround(kOnItsWheels)) {
          continue;
        }
        ++checks;
        int& steps = stepsOffTrack[movements];
        steps = movements->carIsOnTrack ? 0 : steps + 1;
        ASSERT_LE(steps, 1) << car->name() << " lost the slide under its wheels at frame " << frame;
      }
    }
    EXPECT_GT(checks, 10 * kFramesPerSecond);
    Movements::Moving = false;
  }
}

}  // namespace
}  // namespace game
