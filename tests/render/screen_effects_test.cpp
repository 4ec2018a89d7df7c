/*
 * Calls the crack generator directly, with no scene or renderer, and checks the segments it
 * returns for a seed and an impact point. Positions are fractions of the picture, so anything
 * outside 0 to 1 is past an edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/screen_effects.h"

namespace engine {
namespace {

// Lengths, order and exact values must all match, as the four-iterator std::equal also rejects
// lists of different size.
bool Same(const std::vector<ScreenEffects::Crack>& a, const std::vector<ScreenEffects::Crack>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.from == y.from && x.to == y.to && x.width == y.width;
  });
}

TEST(BrokenGlassTest, TheSameSeedGivesTheSamePaneAndAnotherSeedAnother) {
  EXPECT_TRUE(Same(ScreenEffects::Cracks(7, {0.5f, 0.5f}), ScreenEffects::Cracks(7, {0.5f, 0.5f})));
  EXPECT_FALSE(Same(ScreenEffects::Cracks(7, {0.5f, 0.5f}), ScreenEffects::Cracks(8, {0.5f, 0.5f})));
}

TEST(BrokenGlassTest, RaysRunFromTheImpactToBeyondTheEdges) {
  // The middle, a point near two edges, and a corner.
  for (Vector2 impact : {Vector2{0.5f, 0.5f}, Vector2{0.1f, 0.85f}, Vector2{1.f, 0.f}}) {
    SCOPED_TRACE(testing::Message() << impact.x << ", " << impact.y);
    const std::vector<ScreenEffects::Crack> cracks = ScreenEffects::Cracks(3, impact);
    int rays = 0;
    for (const ScreenEffects::Crack& first : cracks) {
      if (first.from != impact) continue;
      ++rays;
      // Follow the ray's zigzag to its last segment.
      Vector2 end = first.to;
      // Each segment starts exactly where the one before it ended, so the search goes on until no
      // segment starts at the end reached.
      for (bool extended = true; extended;) {
        extended = false;
        for (const ScreenEffects::Crack& c : cracks) {
          if (c.from == end) {
            end = c.to;
            extended = true;
            break;
          }
        }
      }
      EXPECT_TRUE(end.x < 0.f || end.x > 1.f || end.y < 0.f || end.y > 1.f) << end.x << ", " << end.y;
    }
    EXPECT_GE(rays, 7);
    for (const ScreenEffects::Crack& c : cracks) EXPECT_GT(c.width, 0.f);
  }
}

}  // namespace
}  // namespace engine
