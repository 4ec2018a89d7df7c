/*
 * Pins down which points the path thinning keeps, through both the object's OptimizePath and the
 * static RemoveClosePoints.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/track/path_optimizer.h"

namespace game {
namespace {

using Path = std::vector<engine::Vector3>;

TEST(PathOptimizerTest, KeepsPointsFartherThanTheThresholdFromTheLastKept) {
  struct Case {
    const char* name;
    Path input;
    Path expected;
  };
  // In the first case 2.5 is kept, 3 is dropped for being 0.5 from it, and 5 is kept at 2.5 away.
  // In the three-axis case 1.2 on each axis makes about 2.08, just over the threshold.
  const std::vector<Case> cases = {
      {"close points dropped",
       {{0, 0, 0}, {1, 0, 0}, {2.5f, 0, 0}, {3, 0, 0}, {5, 0, 0}},
       {{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}}},
      {"exactly 2.0 away dropped", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 0, 0}}},
      {"compared with the last kept, not the last seen",
       {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}},
       {{0, 0, 0}, {3, 0, 0}}},
      {"a close last point is lost", {{0, 0, 0}, {10, 0, 0}, {11, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}},
      {"distance in all three axes", {{0, 0, 0}, {1.2f, 1.2f, 1.2f}, {1, 1, 1}}, {{0, 0, 0}, {1.2f, 1.2f, 1.2f}}},
      {"one point", {{4, 5, 6}}, {{4, 5, 6}}},
      {"empty", {}, {}},
  };
  const PathOptimizer optimizer;
  EXPECT_FLOAT_EQ(optimizer.thresholdDistance, 2.0f);
  for (const Case& c : cases) {
    EXPECT_EQ(optimizer.OptimizePath(c.input), c.expected) << c.name;
    EXPECT_EQ(PathOptimizer::RemoveClosePoints(c.input, 2.0f), c.expected) << c.name;
  }
}

TEST(PathOptimizerTest, ThresholdIsTheObjectsOrTheOnePassedIn) {
  const Path input{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  PathOptimizer optimizer;
  optimizer.thresholdDistance = 0.5f;
  EXPECT_EQ(optimizer.OptimizePath(input), input);
  // The passed 1.5 decides, not the object's 0.5: 1 is too close to 0, 2 is kept, and 3 is only 1
  // from it.
  EXPECT_EQ(PathOptimizer::RemoveClosePoints(input, 1.5f), (Path{{0, 0, 0}, {2, 0, 0}}));
}

}  // namespace
}  // namespace game
