// Computer cars on the shipped generated levels: the spirals give them points far below to take
// shortcuts to, and their flights end back on the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "game/ai/ai_car_controller.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/movements.h"
#include "shipped_level_scene.h"

namespace game {
namespace {

using engine::Vector3;

// An upper limit in game time; a race ends sooner once no watched car is still racing.
constexpr int kRaceSecondsLimit = 150;

// Counts changes of state over one race or, once merged, over several. drops and skips grow
// together, one entry each per target, so the same index describes the same choice.
struct Tally {
  int searches = 0;
  int targets = 0;
  int flights = 0;
  int landedOnSlide = 0;
  int crashed = 0;  // ground or water
  int pooled = 0;
  std::vector<float> drops;  // height of the car above its target when it chose it
  std::vector<float> skips;  // path length the target skips
};

// One AI car's flags as last seen.
struct Watch {
  // Cars are removed during the race, so the driver is held by a reference that can turn null. The
  // defaults below describe a car that has just started: on the slide, with nothing going on.
  engine::Ref<AICarController> driver;
  bool searching = false;
  bool swerving = false;
  bool onPath = true;
  bool finished = false;
  bool pooled = false;
};

// Exact comparison works because the target is taken unchanged from the path's points. Where
// points repeat, the first index is returned, and -1 means no match.
int IndexOf(const Movements::Path& path, const Vector3& point) {
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == point) return static_cast<int>(i);
  }
  return -1;
}

class AIShortcutSpiralTest : public ShippedLevelScene<> {
 protected:
  void Race(int levelNumber, Tally& tally) {
    // The level number doubles as the random seed, so each level runs the same way every time.
    LoadLevel(levelNumber, static_cast<uint32_t>(levelNumber));
    engine.RunFrames(2 * kFramesPerSecond);
    if (InGameUI* ui = InGameUI::instance) {
      ui->StartButton();
    } else {
      Movements::Moving = true;
    }
    std::map<int64_t, Watch> watches;
    for (int frame = 0; frame < kRaceSecondsLimit * kFramesPerSecond; ++frame) {
      engine.Frame();
      // Balancing cars join every few seconds and search only after their first second.
      if (frame % (kFramesPerSecond / 2) == 0) {
        for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
          if (AICarController* driver = object->GetComponent<AICarController>()) {
            // try_emplace leaves a known car's entry alone. Overwriting it would reset the
            // remembered flags and count the same event twice.
            watches.try_emplace(driver->GetInstanceID(), Watch{driver});
          }
        }
      }
      bool racing = false;
      for (auto& [id, watch] : watches) {
        AICarController* driver = watch.driver.get();
        // A car that has been removed is skipped and does not keep the race going.
        if (!driver || !driver->movements) continue;
        // Comes before the racing test, which reads the flags this call has just updated.
        Observe(*driver, watch, tally);
        racing = racing || !(watch.finished || watch.pooled);
      }
      // Without the check for an empty map, the race would end on a frame before any car had been
      // found.
      if (!racing && !watches.empty()) break;
    }
  }

  static void Observe(const AICarController& driver, Watch& watch, Tally& tally) {
    const Movements& movements = *driver.movements;
    // Every count here depends on a flag differing from its value a frame earlier, so a search
    // lasting 50 frames is counted once.
    if (driver.findingJumpOpportunity && !watch.searching) ++tally.searches;
    if (driver.fakeDeviation && !watch.swerving && movements.totalPath) {
      ++tally.targets;
      // Measured on the frame in which the swerve is first seen, before the car has moved far from
      // where it chose the target.
      tally.drops.push_back(driver.transform().position().y - driver.jumpTargetPosition.y);
      const int target = IndexOf(*movements.totalPath, driver.jumpTargetPosition);
      // The path left from the car minus the path left from the target: with 700 left at the
      // waypoint and 450 at the target, 250 are skipped.
      tally.skips.push_back(driver.CalculateRemainingPathLength(movements.actualWaypoint) -
                            driver.CalculateRemainingPathLength(target));
    }
    if (!movements.onPath && watch.onPath && !movements.finished) ++tally.flights;
    // Being back on the path counts as a landing only while the car is still in the race.
    if (movements.onPath && !watch.onPath && !driver.isFinished && !movements.finished) ++tally.landedOnSlide;
    if (driver.isFinished && !watch.finished) ++tally.crashed;
    if (driver.isPooled && !watch.pooled) ++tally.pooled;
    // Stored last, since the comparisons above need the previous frame's values.
    watch.searching = driver.findingJumpOpportunity;
    watch.swerving = driver.fakeDeviation;
    watch.onPath = movements.onPath;
    watch.finished = driver.isFinished;
    watch.pooled = driver.isPooled;
  }
};

TEST_F(AIShortcutSpiralTest, SearchesOnSpiralLevelsFindTargetsWellBelowAndFlightsLandBackOnTheSlide) {
  Tally tally;
  // Generated levels whose slides hold several spirals.
  for (const int level : {30, 31, 35}) {
    Tally race;
    Race(level, race);
    // On an empty list both iterators equal end() and must not be dereferenced, which is why the
    // printout tests for empty first.
    const auto [lowest, highest] = std::minmax_element(race.drops.begin(), race.drops.end());
    const auto [shortest, longest] = std::minmax_element(race.skips.begin(), race.skips.end());
    std::printf(
        "level %d: %d searches, %d targets (drops %.0f to %.0f, skips %.0f to %.0f), %d flights, %d landed on the "
        "slide, %d crashed, %d pooled\n",
        level, race.searches, race.targets, race.drops.empty() ? 0.f : *lowest, race.drops.empty() ? 0.f : *highest,
        race.skips.empty() ? 0.f : *shortest, race.skips.empty() ? 0.f : *longest, race.flights, race.landedOnSlide,
        race.crashed, race.pooled);
    tally.searches += race.searches;
    tally.targets += race.targets;
    tally.flights += race.flights;
    tally.landedOnSlide += race.landedOnSlide;
    tally.crashed += race.crashed;
    tally.pooled += race.pooled;
    tally.drops.insert(tally.drops.end(), race.drops.begin(), race.drops.end());
    tally.skips.insert(tally.skips.end(), race.skips.begin(), race.skips.end());
  }
  EXPECT_GT(tally.targets, 0);
  // A target comes out of a search, while a search may end with none, so there can be more
  // searches than targets but not fewer.
  EXPECT_GE(tally.searches, tally.targets);
  for (size_t i = 0; i < tally.drops.size(); ++i) {
    // More than 5 units is the drop the driver demands of a candidate; the skip must shorten the
    // way at all.
    EXPECT_GT(tally.drops[i], 5.f);
    EXPECT_GT(tally.skips[i], 0.f);
  }
  EXPECT_GT(tally.landedOnSlide, 0);
}

}  // namespace
}  // namespace game
