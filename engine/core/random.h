#pragma once
// Deterministic random numbers. RandomStream is a small seedable generator (xoshiro128**, seeded through
// splitmix64) whose output depends only on the seed and the sequence of calls: no std:: distributions and no
// trigonometry, so the same seed gives the same numbers with every compiler and standard library.
// Random is a static facade over one process-wide stream, seeded with 0 at start-up.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint32_t seed = 0);

  // Restarts the sequence as if freshly constructed with `seed`.
  void Seed(uint32_t seed);

  // Next raw 32-bit output.
  uint32_t NextUInt();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float between the two bounds, both included; the bounds may be given in either order.
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  float value();
  // Uniform point in the unit ball / on the unit sphere / in the unit disc.
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  // The process-wide stream behind the facade.
  static RandomStream& stream();
};

}  // namespace engine
