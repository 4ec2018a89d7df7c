#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"

using namespace engine;

namespace {

// Fixed steps each frame of `frames` takes, on a fresh clock with the 0.02 s step.
std::vector<int> StepsPerFrame(const std::vector<float>& frames) {
  Clock clock;
  std::vector<int> steps;
  for (float frame : frames) {
    clock.BeginFrame(frame);
    int taken = 0;
    while (clock.TakeFixedStep()) ++taken;
    steps.push_back(taken);
  }
  return steps;
}

int Total(const std::vector<int>& steps) {
  int total = 0;
  for (int s : steps) total += s;
  return total;
}

TEST(ClockTest, SixtyFramesASecondTakeFiftyFixedStepsASecondAndNoneTwiceInAFrame) {
  const std::vector<int> steps = StepsPerFrame(std::vector<float>(600, 1.f / 60.f));
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6), (std::vector<int>{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Total(steps), 500);
  for (int s : steps) EXPECT_LE(s, 1);
}

TEST(ClockTest, FramesOfExactlyOneFixedStepTakeOneEach) {
  const std::vector<int> steps = StepsPerFrame(std::vector<float>(1000, 0.02f));
  EXPECT_EQ(steps, std::vector<int>(1000, 1));
}

// Float frame times add up a hair short of the steps they make: after every frame the clock has taken
// exactly the whole fixed steps in the time gone by, for even frames of many lengths.
TEST(ClockTest, AfterEveryFrameTheStepsTakenAreTheWholeStepsElapsed) {
  for (const int frameMicroseconds : {1000, 4500, 7800, 9000, 10100, 20000, 25000}) {
    SCOPED_TRACE(frameMicroseconds);
    const std::vector<int> steps = StepsPerFrame(std::vector<float>(1000, frameMicroseconds * 1e-6f));
    int taken = 0;
    for (int frame = 1; frame <= 1000; ++frame) {
      taken += steps[static_cast<size_t>(frame - 1)];
      ASSERT_EQ(taken, frame * frameMicroseconds / 20000) << "after frame " << frame;
    }
  }
}

// A long frame counts only up to the longest frame (a third of a second), never the whole stall.
TEST(ClockTest, UnevenFramesCatchUpWithWholeStepsAndCarryTheRest) {
  EXPECT_EQ(StepsPerFrame({0.05f, 0.01f, 0.005f, 0.025f, 0.5f, 0.001f, 0.0f, 0.019f}),
            (std::vector<int>{2, 1, 0, 1, 17, 0, 0, 1}));
}

}  // namespace
