#include "engine/render/screen_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {

constexpr int kMinRays = 7;
constexpr int kMaxRays = 12;
constexpr int kSegmentsPerRay = 6;
constexpr float kRayReach = 2.2f;  // long enough to leave the picture from any impact point, corners included
constexpr float kRingRadii[] = {0.08f, 0.2f, 0.38f};

Vector2 Direction(float degrees) {
  const float radians = degrees * Mathf::Deg2Rad;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

std::vector<ScreenEffects::Crack> ScreenEffects::Cracks(uint32_t seed, Vector2 impact) {
  RandomStream random(seed);
  std::vector<Crack> cracks;
  const int rays = random.Range(kMinRays, kMaxRays + 1);
  std::vector<float> headings;
  for (int i = 0; i < rays; ++i) {
    // Evenly spread with some wobble, so no two rays run together.
    headings.push_back((static_cast<float>(i) + random.Range(-0.3f, 0.3f)) * 360.f / static_cast<float>(rays));
  }
  for (float heading : headings) {
    Vector2 at = impact;
    const float step = kRayReach / kSegmentsPerRay;
    for (int s = 0; s < kSegmentsPerRay; ++s) {
      Vector2 next = at + Direction(heading + random.Range(-18.f, 18.f)) * step * random.Range(0.7f, 1.3f);
      // Cracks thin out away from the impact.
      cracks.push_back({at, next, 0.006f * (1.f - 0.12f * static_cast<float>(s))});
      at = next;
    }
  }
  for (float radius : kRingRadii) {
    for (int i = 0; i < rays; ++i) {
      if (random.value() < 0.35f) continue;  // broken rings look like glass; whole ones like a target
      const float a = headings[static_cast<size_t>(i)];
      const float b = headings[static_cast<size_t>((i + 1) % rays)] + (i + 1 == rays ? 360.f : 0.f);
      const float r = radius * random.Range(0.8f, 1.2f);
      cracks.push_back({impact + Direction(a) * r, impact + Direction(b) * r * random.Range(0.85f, 1.15f), 0.003f});
    }
  }
  return cracks;
}

}  // namespace engine
