/*
 * Draws from RandomStream with fixed seeds to check bounds, spread, mean and repeatability, then
 * checks that the process-wide Random gives the same numbers as a stream with the same seed.
 * Because the seeds are fixed, the statistical checks see the same samples in each run. The Random
 * tests change a stream shared by the whole process, so they seed it first and set it back to seed
 * 0 at the end.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace engine {
namespace {

TEST(RandomTestStream, IntRangeExcludesMaxAndReachesEveryValue) {
  struct Case {
    int min, max;
  };
  const std::vector<Case> cases = {{0, 2}, {0, 3}, {-3, 3}, {5, 6}, {-10, -7}, {100, 110}};
  RandomStream r(1234);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    std::map<int, int> counts;
    // Each value is due about 2000 times whatever the width: {0, 3} takes 6000 draws for its three
    // values.
    const int draws = 2000 * (c.max - c.min);
    for (int i = 0; i < draws; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++counts[v];
    }
    EXPECT_EQ(static_cast<int>(counts.size()), c.max - c.min) << "every value reached";
    for (const auto& [value, n] : counts) {
      // With ten values the standard deviation of a count is about 42, so 250 allows nearly six of
      // them.
      EXPECT_NEAR(n, 2000, 250) << "value " << value << " roughly uniform";
    }
  }
}

TEST(RandomTestStream, IntRangeExtremes) {
  RandomStream r(99);
  for (int i = 0; i < 1000; ++i) {
    // The width here is 2^32 - 1, which does not fit in an int, so a signed max - min would
    // overflow.
    const int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    const int w = r.Range(INT_MAX - 2, INT_MAX);
    EXPECT_GE(w, INT_MAX - 2);
    EXPECT_LT(w, INT_MAX);
  }
}

// An empty or reversed range gives min itself, so {5, 1} gives 5. The float version differs: it
// accepts its bounds in either order.
TEST(RandomTestStream, IntRangeWithMaxNotAboveMinReturnsMin) {
  struct Case {
    int min, max;
  };
  RandomStream r(5);
  for (const auto& c : std::vector<Case>{{5, 5}, {5, 1}, {0, -10}, {-3, -3}, {INT_MAX, INT_MIN}}) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Range(c.min, c.max), c.min);
  }
}

TEST(RandomTestStream, FloatRangeWithinInclusiveBounds) {
  struct Case {
    float a, b;
  };
  // {5, 1} is reversed, {2, 2} has no width, and the ends of the last pair lie about a dozen
  // floats apart, where rounding could push a draw past the upper bound.
  const std::vector<Case> cases = {{0, 1}, {-1, 1}, {5, 1}, {2, 2}, {-100, -99.5f}, {1e-3f, 1e6f}, {0.1f, 0.1000001f}};
  RandomStream r(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    float seenMin = hi;
    float seenMax = lo;
    for (int i = 0; i < 20000; ++i) {
      const float v = r.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    // The draws spread over the whole interval.
    EXPECT_LE(seenMin, lo + (hi - lo) * 0.01f);
    EXPECT_GE(seenMax, hi - (hi - lo) * 0.01f);
  }
}

TEST(RandomTestStream, ValueIsInUnitIntervalWithMeanHalf) {
  RandomStream r(3);
  double sum = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    sum += v;
  }
  // The mean of 100000 uniform values has a standard error of about 0.0009, so 0.01 leaves ample
  // room.
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(RandomTestStream, SameSeedSameSequence) {
  RandomStream a(42);
  RandomStream b(42);
  // Different calls may use up different amounts of the sequence, so the mixed order shows that
  // both streams stay in step after each kind of draw.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.NextUInt(), b.NextUInt());
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.Range(-5.f, 5.f), b.Range(-5.f, 5.f));
    ASSERT_EQ(a.value(), b.value());
    ASSERT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
    ASSERT_EQ(a.onUnitSphere(), b.onUnitSphere());
    ASSERT_EQ(a.insideUnitCircle(), b.insideUnitCircle());
  }
  a.Seed(42);
  RandomStream c(42);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(a.NextUInt(), c.NextUInt()) << "Seed restarts the sequence";
}

TEST(RandomTestStream, SequenceIsPinned) {
  // The generator is part of the game's reproducibility: the same seed must give the same race on every
  // machine and in every build. If this changes, recorded seeds replay differently.
  RandomStream r(0);
  std::vector<uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(r.NextUInt());
  const std::vector<uint32_t> expected = {0xDEC9045Du, 0x9A089D75u, 0xAB77D362u, 0xC3E16405u};
  EXPECT_EQ(got, expected);
}

TEST(RandomTestStream, DifferentSeedsDifferentSequences) {
  const std::vector<uint32_t> seeds = {0, 1, 2, 42, 0xFFFFFFFFu, 123456789u};
  std::vector<std::vector<uint32_t>> sequences;
  for (uint32_t seed : seeds) {
    RandomStream r(seed);
    std::vector<uint32_t> s;
    for (int i = 0; i < 8; ++i) s.push_back(r.NextUInt());
    sequences.push_back(s);
  }
  for (size_t i = 0; i < sequences.size(); ++i) {
    for (size_t j = i + 1; j < sequences.size(); ++j) {
      EXPECT_NE(sequences[i], sequences[j]) << "seeds " << seeds[i] << " and " << seeds[j];
    }
  }
}

TEST(RandomTestStream, GeometricSamples) {
  RandomStream r(8);
  Vector3 sphereSum{0, 0, 0};
  Vector3 ballSum{0, 0, 0};
  int outerShell = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const Vector3 in = r.insideUnitSphere();
    ASSERT_LE(glm::length(in), 1.f + 1e-6f);
    // A direction scaled by a uniform radius would put only half the points out here, so this
    // count detects bunching near the centre.
    if (glm::length(in) > 0.5f) ++outerShell;
    ballSum += in;
    const Vector3 on = r.onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.f, 1e-5f);
    sphereSum += on;
    const Vector2 c = r.insideUnitCircle();
    ASSERT_LE(glm::length(c), 1.f + 1e-6f);
  }
  // Uniform in volume: 7/8 of the points lie beyond half the radius.
  EXPECT_NEAR(static_cast<double>(outerShell) / n, 0.875, 0.02);
  // A lean to one side would show as a mean away from zero. Without one, the mean of 20000 points
  // is typically under 0.01 long.
  EXPECT_LT(glm::length(ballSum / static_cast<float>(n)), 0.03f);
  EXPECT_LT(glm::length(sphereSum / static_cast<float>(n)), 0.03f);
}

TEST(RandomTestFacade, InitStateMatchesAStreamWithThatSeed) {
  Random::InitState(2024);
  RandomStream reference(2024);
  for (int i = 0; i < 100; ++i) {
    // An extra draw hidden in one of these Random calls would shift the values after it and fail
    // the comparison.
    ASSERT_EQ(Random::Range(0, 50), reference.Range(0, 50));
    ASSERT_EQ(Random::Range(1.f, 2.f), reference.Range(1.f, 2.f));
    ASSERT_EQ(Random::value(), reference.value());
    ASSERT_EQ(Random::insideUnitSphere(), reference.insideUnitSphere());
    ASSERT_EQ(Random::onUnitSphere(), reference.onUnitSphere());
    ASSERT_EQ(Random::insideUnitCircle(), reference.insideUnitCircle());
  }
  EXPECT_EQ(&Random::stream(), &Random::stream());
  Random::InitState(2024);
  RandomStream again(2024);
  EXPECT_EQ(Random::stream().NextUInt(), again.NextUInt());
  Random::InitState(0);  // leave the process-wide stream at its start-up state
}

TEST(RandomTestFacade, FloatRangeArgumentsMayBeSwapped) {
  Random::InitState(11);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(5.f, 1.f);
    ASSERT_GE(v, 1.f);
    ASSERT_LE(v, 5.f);
  }
  Random::InitState(0);
}

}  // namespace
}  // namespace engine
