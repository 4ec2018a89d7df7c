// The shipped premade levels raced by a player who never steers: the hurdle sets, obstacles, props and
// kickers on their slides may cost the car a respawn, never the race; the tutorials on the first ones
// start where the car drives in.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/find_object.h"
#include "engine/scene/scene_manager.h"
#include "game/race_ui/game_tutorial_script.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/movements.h"
#include "shipped_level_scene.h"

namespace game {
namespace {

constexpr int kRaceSecondsLimit = 200;
// Past the piece by more than a respawn puts the car back (five path points).
constexpr float kPassedBy = 20.f;

struct Piece {
  std::string kind;
  float pathPosition = 0.f;
};

// Every filled spot of the level, at the race-path position nearest to it.
std::vector<Piece> PiecesAlong(const Movements& car) {
  std::vector<Piece> pieces;
  const Movements::Path& path = *car.totalPath;
  for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
    if (!object->name().starts_with("Spot_") || object->transform().children().empty()) continue;
    const engine::Vector3 at = object->transform().position();
    const auto nearest = std::min_element(path.begin(), path.end(), [&](const auto& a, const auto& b) {
      return engine::Vector::Distance(a, at) < engine::Vector::Distance(b, at);
    });
    pieces.push_back({object->name(), car.CalculatePathPositionFromIndex(static_cast<int>(nearest - path.begin()))});
  }
  return pieces;
}

class PremadeLevelRaceTest : public ShippedLevelScene<::testing::TestWithParam<int>> {
 protected:
  // Starts the race on stored level `levelNumber` and returns the player's car, or none.
  Movements* Start(int levelNumber) {
    LoadLevel(levelNumber, 7);
    engine.RunFrames(2 * kFramesPerSecond);
    InGameUI* ui = InGameUI::instance;
    if (!ui) return nullptr;
    ui->StartButton();
    return ui->playerMovements.get();
  }
};

TEST_P(PremadeLevelRaceTest, AnUnsteeredCarGetsPastEveryPieceOnTheSlide) {
  Movements* car = Start(GetParam());
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->totalPath && !car->totalPath->empty());
  const std::vector<Piece> pieces = PiecesAlong(*car);
  ASSERT_FALSE(pieces.empty()) << "level index " << GetParam() << " carries nothing to pass";
  const Piece& last = *std::max_element(pieces.begin(), pieces.end(),
                                        [](const Piece& a, const Piece& b) { return a.pathPosition < b.pathPosition; });
  const float goal = last.pathPosition + kPassedBy;

  float farthest = 0.f;
  bool passed = false;
  for (int frame = 0; frame < kRaceSecondsLimit * kFramesPerSecond && !passed; ++frame) {
    engine.Frame();
    const InGameUI* ui = InGameUI::instance;
    const Movements* player = ui ? ui->playerMovements.get() : nullptr;
    if (!player) break;
    farthest = std::max(farthest, player->currentPathPosition);
    // The end of the path is past everything on it.
    passed = farthest >= goal || player->pointReached || player->finished;
  }
  EXPECT_TRUE(passed) << "level index " << GetParam() << ": the car got no farther than " << farthest << " of "
                      << car->totalPathLength << ", the last piece (" << last.kind << ") is at " << last.pathPosition;
}

// A hurdle set of a module near the start; a hurdle set between an obstacle and a prop; five obstacles
// and a kicker.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, PremadeLevelRaceTest, ::testing::Values(2, 8, 27));

// The nearest a solid track piece's foot comes to the race path, which runs on the slide's surface.
float NearestPieceToPath(const Movements::Path& path) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
    const std::string& name = object->name();
    if (name != "Crate" && name != "ObstacleForce(Clone)" && !name.starts_with("Hurdle_")) continue;
    const auto* box = object->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    const engine::Transform& t = object->transform();
    for (const float x : {-0.5f, 0.5f}) {
      for (const float z : {-0.5f, 0.5f}) {
        const engine::Vector3 corner = t.TransformPoint(box->center() + engine::Vector3{x, -0.5f, z} * box->size());
        for (size_t i = 0; i + 1 < path.size(); ++i) {
          const engine::Vector3 on = Movements::ProjectPointOnLineSegment(path[i], path[i + 1], corner);
          nearest = std::min(nearest, engine::Vector::Distance(corner, on));
        }
      }
    }
  }
  return nearest;
}

class TrackPieceLaneTest : public ShippedLevelScene<> {};

// A car that is never steered keeps its body within a unit and a quarter of the race path, give or take
// the bumps of other cars: no crate, pusher or hurdle post of a shipped slide reaches that far in.
TEST_F(TrackPieceLaneTest, TheMiddleLaneOfEveryShippedSlideIsClearOfSolidPieces) {
  constexpr float kMiddleLaneHalfWidth = 1.25f;
  for (const int levelIndex : {0, 3, 4, 5, 6, 7, 8, 9, 12, 15, 18, 21, 24, 27, 29, 35, 50, 65, 80, 95}) {
    SCOPED_TRACE(levelIndex);
    LoadLevel(levelIndex, 7);
    engine.RunFrames(kFramesPerSecond);
    const auto& path = TobogganGenerator::TotalPath;
    ASSERT_TRUE(path && path->size() > 1);
    EXPECT_GE(NearestPieceToPath(*path), kMiddleLaneHalfWidth);
  }
}

struct TutorialLevel {
  int levelIndex;
  TutorialType type;
};

void PrintTo(const TutorialLevel& level, std::ostream* os) { *os << "level index " << level.levelIndex; }

class TutorialLevelTest : public ShippedLevelScene<::testing::TestWithParam<TutorialLevel>> {};

// The first levels carry their tutorial's trigger across the slide: a car that is never steered drives
// into it, and the prompt comes up (with slow motion for flying). The player never answers it, so it is
// still up when the race ends: it goes with the race screen and never covers the result panel.
TEST_P(TutorialLevelTest, AnUnsteeredCarDrivesIntoTheLevelsTutorialAndItsPromptShowsUntilTheRaceEnds) {
  const TutorialLevel& c = GetParam();
  LoadLevel(c.levelIndex, 7);
  engine.RunFrames(2 * kFramesPerSecond);
  InGameUI* ui = InGameUI::instance;
  ASSERT_NE(ui, nullptr);
  const GameTutorialScript* script = engine::FindObjectOfType<GameTutorialScript>();
  ASSERT_NE(script, nullptr);
  ui->StartButton();
  ASSERT_TRUE(engine.RunUntil([&] { return script->isStarted; }, 120 * kFramesPerSecond));
  EXPECT_EQ(script->tutorialStarted, c.type);
  const engine::GameObject* prompt =
      (c.type == TutorialType::SwipeToNavitage ? script->swipeToNavitage : script->swipeToFlight).get();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.type == TutorialType::SwipeToFlight ? 0.5f : 1.f);
  EXPECT_TRUE(prompt->activeInHierarchy());

  const auto resultShown = [&] {
    for (const auto& panel : {ui->LevelComplete, ui->LevelFail, ui->FailPanel}) {
      if (const engine::GameObject* shown = panel.get(); shown && shown->activeInHierarchy()) return true;
    }
    return false;
  };
  ASSERT_TRUE(engine.RunUntil(resultShown, 2 * kRaceSecondsLimit * kFramesPerSecond));
  EXPECT_TRUE(prompt->activeSelf()) << "the tutorial was never answered";
  EXPECT_FALSE(prompt->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TutorialLevelTest,
                         ::testing::Values(TutorialLevel{0, TutorialType::SwipeToNavitage},
                                           TutorialLevel{1, TutorialType::SwipeToFlight},
                                           TutorialLevel{2, TutorialType::SwipeToFlight}));

}  // namespace
}  // namespace game
