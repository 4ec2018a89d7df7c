// The player's car on a shipped generated level, under real physics: left alone it runs the whole slide
// into the goal pool; thrown off by a hard swipe it glides on its wings and lands back on the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/game_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/player.h"
#include "shipped_level_scene.h"

namespace game {
namespace {

// A generated slide of 16 modules, about 1,000 units of path.
constexpr int kLevelIndex = 38;
constexpr uint32_t kSeed = 7;

class LevelRaceTest : public ShippedLevelScene<> {
 protected:
  // Builds the level, waits until every car has taken the race path and taps start.
  Movements& StartLevel() {
    LoadLevel(kLevelIndex, kSeed);
    engine.RunFrames(2 * kFramesPerSecond);
    engine::GameObject* car = engine::GameObject::FindWithTag("Player");
    EXPECT_NE(car, nullptr);
    Movements& movements = *car->GetComponent<Movements>();
    EXPECT_TRUE(movements.isIntialized);
    InGameUI::instance->StartButton();
    return movements;
  }
};

TEST_F(LevelRaceTest, LeftAloneThePlayersCarRunsTheSlideIntoTheGoalPool) {
  Movements& car = StartLevel();
  const Player& player = *car.GetComponent<Player>();
  const float length = car.totalPathLength;
  ASSERT_GT(length, 500.f);
  float furthest = 0.f;
  const bool ended = engine.RunUntil(
      [&] {
        furthest = std::max(furthest, car.currentPathPosition);
        return InGameUI::instance->invokeLevelComplete || InGameUI::instance->invokeLevelFails;
      },
      240 * kFramesPerSecond);
  ASSERT_TRUE(ended) << "stuck at " << furthest << " of " << length;
  EXPECT_TRUE(InGameUI::instance->invokeLevelComplete);
  EXPECT_TRUE(player.isPooled);
  EXPECT_TRUE(car.finished);
  EXPECT_EQ(PlayerPref::LevelNumber(), kLevelIndex + 1);
}

TEST_F(LevelRaceTest, AHardSwipeThrowsTheCarOffItGlidesAndLandsBackOnTheSlide) {
  Movements& car = StartLevel();
  // Past the start-up flight delay, on the slide at full speed.
  engine.RunFrames(3 * kFramesPerSecond);
  ASSERT_TRUE(car.onPath);
  engine::Vector2 finger{400.f, 300.f};
  input->Push(engine::InputEvent::Down(finger));
  engine.Frame();
  for (int frame = 0; frame < 10 && car.onPath; ++frame) {
    finger.x += 60.f;
    input->Push(engine::InputEvent::Move(finger));
    engine.Frame();
  }
  input->Push(engine::InputEvent::Up(finger));
  engine.Frame();
  ASSERT_FALSE(car.onPath) << "the swipe did not throw the car off";
  EXPECT_TRUE(car.CarStartedFlying());
  const float takeOff = car.currentPathPosition;

  // Steers in flight as a player would: drags toward the slide a little ahead of the nearest point. The
  // wings carry the car for the fly timer, then it sinks onto the slide below.
  const Movements::Path& path = *car.totalPath;
  input->Push(engine::InputEvent::Down(finger));
  bool landed = false;
  for (int frame = 0; frame < (static_cast<int>(car.flyingTimer) + 15) * kFramesPerSecond; ++frame) {
    int nearest = 0;
    car.TryFindNearestPathPoint(nearest);
    const engine::Vector3 aim = path[std::min<size_t>(static_cast<size_t>(nearest) + 4, path.size() - 1)];
    const engine::Vector3 forward = car.transform().forward();
    const engine::Vector3 toAim = aim - car.transform().position();
    const float turn =
        std::atan2(forward.z * toAim.x - forward.x * toAim.z, forward.x * toAim.x + forward.z * toAim.z) *
        engine::Mathf::Rad2Deg;
    finger.x += engine::Mathf::Clamp(turn, -30.f, 30.f);
    input->Push(engine::InputEvent::Move(finger));
    engine.Frame();
    if (car.onPath || InGameUI::instance->invokeLevelFails) {
      landed = true;
      break;
    }
  }
  input->Push(engine::InputEvent::Up(finger));
  ASSERT_TRUE(landed);
  EXPECT_TRUE(car.onPath) << "the car crashed instead of landing";
  EXPECT_FALSE(car.CarStartedFlying());
  EXPECT_GE(car.currentPathPosition, takeOff - 20.f);
}

}  // namespace
}  // namespace game
