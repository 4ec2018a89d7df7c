#include "game/track/track_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {
namespace {

using Layout = std::vector<TrackType>;

// The pools by value, as the catalogue stores them: 0-2 curves, 3-5 spirals, 6-12 straights and turns.
bool IsStraightOrTurn(TrackType kind) { return static_cast<int>(kind) >= 6; }
bool IsCurveOrSpiral(TrackType kind) { return static_cast<int>(kind) <= 5; }

int Spirals(const Layout& layout) { return static_cast<int>(std::count_if(layout.begin(), layout.end(), IsSpiral)); }

// Every straight or turn sits between two curves or spirals (so none is first, last or next to another).
bool StraightsAreFenced(const Layout& layout) {
  for (size_t i = 0; i < layout.size(); ++i) {
    if (!IsStraightOrTurn(layout[i])) continue;
    if (i == 0 || i + 1 == layout.size()) return false;
    if (!IsCurveOrSpiral(layout[i - 1]) || !IsCurveOrSpiral(layout[i + 1])) return false;
  }
  return true;
}

TEST(TrackGeneratorTest, LayoutsKeepTheirShapeOverManySeedsAndLengths) {
  for (uint32_t seed = 0; seed < 500; ++seed) {
    engine::RandomStream random(seed);
    TrackGenerator generator(random);
    for (int n = 5; n <= 20; ++n) {
      const Layout layout = generator.GenerateTrackLayout(n);
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << n << " modules");
      ASSERT_GE(layout.size(), static_cast<size_t>(n));
      ASSERT_LE(layout.size(), static_cast<size_t>(n + 4));
      ASSERT_TRUE(IsCurveOrSpiral(layout.front()));
      ASSERT_TRUE(StraightsAreFenced(layout));
      ASSERT_GE(Spirals(layout), 2);
    }
  }
}

TEST(TrackGeneratorTest, FifteenModulesGiveFifteenToNineteen) {
  std::vector<bool> seen(5, false);
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    engine::RandomStream random(seed);
    const size_t size = TrackGenerator(random).GenerateTrackLayout(15).size();
    ASSERT_GE(size, 15u);
    ASSERT_LE(size, 19u);
    seen[size - 15] = true;
  }
  // The bound is tight only if the overruns and the insertions really happen.
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[2]);
}

// Before the last pass a straight or turn may only follow a spiral; in the last pass it is the
// second-to-last module of the draft.
TEST(TrackGeneratorTest, StraightsFollowSpiralsExceptInTheLastPass) {
  for (uint32_t seed = 0; seed < 500; ++seed) {
    engine::RandomStream random(seed);
    const TrackGenerator::Draft draft = TrackGenerator(random).LayOutModules(15);
    const Layout& modules = draft.modules;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    ASSERT_GE(modules.size(), 15u);
    ASSERT_LE(modules.size(), 17u);
    ASSERT_LE(draft.spiralCount, Spirals(modules));
    for (size_t i = 1; i < modules.size(); ++i) {
      if (IsStraightOrTurn(modules[i]) && !IsSpiral(modules[i - 1])) {
        ASSERT_EQ(i, modules.size() - 2);
      }
    }
  }
}

// The full layout is the draft of the same stream, plus 2 - spiralCount spirals inside it, unless every
// module between the ends is already a spiral and there is nothing to insert before.
TEST(TrackGeneratorTest, SpiralsAreInsertedOnlyWhenTheMainPassesCountedFewerThanTwo) {
  int untouched = 0;
  int extended = 0;
  int full = 0;
  for (uint32_t seed = 0; seed < 500; ++seed) {
    for (int n = 5; n <= 20; n += 5) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << n << " modules");
      engine::RandomStream layoutRandom(seed);
      engine::RandomStream draftRandom(seed);
      const Layout layout = TrackGenerator(layoutRandom).GenerateTrackLayout(n);
      const TrackGenerator::Draft draft = TrackGenerator(draftRandom).LayOutModules(n);
      if (draft.spiralCount >= 2) {
        ++untouched;
        ASSERT_EQ(layout, draft.modules);
        continue;
      }
      if (std::all_of(draft.modules.begin() + 1, draft.modules.end() - 1, IsSpiral)) {
        ++full;
        ASSERT_EQ(layout, draft.modules);
        continue;
      }
      ++extended;
      ASSERT_EQ(layout.size(), draft.modules.size() + (2 - draft.spiralCount));
      ASSERT_EQ(layout.front(), draft.modules.front());
      ASSERT_EQ(layout.back(), draft.modules.back());
      // Spirals go in only before non-spirals, so a greedy walk tells drafted modules from inserted ones.
      size_t next = 0;
      for (size_t i = 0; i < layout.size(); ++i) {
        if (next < draft.modules.size() && layout[i] == draft.modules[next]) {
          ++next;
        } else {
          ASSERT_TRUE(IsSpiral(layout[i])) << "inserted at " << i;
          ASSERT_GT(i, 0u);
          ASSERT_LT(i, layout.size() - 1);
        }
      }
      ASSERT_EQ(next, draft.modules.size());
    }
  }
  EXPECT_GT(untouched, 0);
  EXPECT_GT(extended, 0);
  EXPECT_GT(full, 0);
}

TEST(TrackGeneratorTest, InsertionFillsTheCountAndNeverTouchesTheEnds) {
  const Layout original{TrackType::Curve_Veriation_1, TrackType::StraightWay_3, TrackType::Curve_Veriation_4,
                        TrackType::Turn_Right, TrackType::Curve_Veriation_5};
  for (int counted = 0; counted <= 3; ++counted) {
    for (uint32_t seed = 0; seed < 100; ++seed) {
      SCOPED_TRACE(::testing::Message() << counted << " counted, seed " << seed);
      engine::RandomStream random(seed);
      TrackGenerator::Draft draft{original, counted};
      TrackGenerator(random).InsertSpirals(draft);
      const int inserted = std::max(0, 2 - counted);
      ASSERT_EQ(draft.modules.size(), original.size() + inserted);
      ASSERT_EQ(Spirals(draft.modules), inserted);
      ASSERT_EQ(draft.spiralCount, std::max(counted, 2));
      ASSERT_EQ(draft.modules.front(), original.front());
      ASSERT_EQ(draft.modules.back(), original.back());
      Layout withoutSpirals;
      std::copy_if(draft.modules.begin(), draft.modules.end(), std::back_inserter(withoutSpirals),
                   [](TrackType kind) { return !IsSpiral(kind); });
      ASSERT_EQ(withoutSpirals, original);
    }
  }
}

TEST(TrackGeneratorTest, LayoutsTooShortForSpiralsEndInsteadOfDrawingForEver) {
  struct Case {
    Layout modules;
    size_t expectedSize;
  };
  const std::vector<Case> cases = {
      {{TrackType::Curve_Veriation_1}, 1},
      {{TrackType::Curve_Veriation_1, TrackType::Curve_Veriation_4}, 2},
      {{TrackType::Curve_Veriation_1, TrackType::Spiral_2, TrackType::Curve_Veriation_4}, 3},
      // One slot in the middle is enough: the first spiral goes before it and the second before it again.
      {{TrackType::Curve_Veriation_1, TrackType::StraightWay_4, TrackType::Curve_Veriation_4}, 5},
  };
  for (const Case& c : cases) {
    engine::LogCapture log(engine::LogCapture::Channel::Game);
    engine::RandomStream random(3);
    TrackGenerator::Draft draft{c.modules, 0};
    TrackGenerator(random).InsertSpirals(draft);
    EXPECT_EQ(draft.modules.size(), c.expectedSize);
    EXPECT_EQ(log.Contains("no place for another spiral"), c.expectedSize == c.modules.size());
  }
  for (const int n : {-3, 0, 1}) {
    engine::RandomStream random(5);
    const Layout layout = TrackGenerator(random).GenerateTrackLayout(n);
    ASSERT_EQ(layout.size(), 1u) << n;
    EXPECT_TRUE(IsCurveOrSpiral(layout.front()));
  }
}

TEST(TrackGeneratorTest, ASeedReproducesALayoutAndTheDefaultUsesTheProcessStream) {
  engine::RandomStream first(42);
  engine::RandomStream second(42);
  TrackGenerator a(first);
  TrackGenerator b(second);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(a.GenerateTrackLayout(18), b.GenerateTrackLayout(18));

  engine::Random::InitState(42);
  engine::RandomStream same(42);
  EXPECT_EQ(TrackGenerator().GenerateTrackLayout(18), TrackGenerator(same).GenerateTrackLayout(18));
  engine::Random::InitState(0);
}

}  // namespace
}  // namespace game
