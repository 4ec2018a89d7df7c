#include "engine/core/random.h"

#include <cmath>

// Portability: every floating-point result here comes from a single correctly rounded IEEE operation
// (division, sqrt, fma) on exact inputs, and the rejection tests use integers, so no libm differences or
// compiler contraction of a*b+c can change the sequence between machines.

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Uniform odd integer in [-kUnit, kUnit]; divided by kUnit it is a coordinate in [-1, 1], both ends included.
constexpr int64_t kUnit = 16777215;  // 2^24 - 1, exactly representable as a float
int64_t SignedUnitInt(RandomStream& r) { return 2 * static_cast<int64_t>(r.NextUInt() >> 8) - kUnit; }
float ToUnitFloat(int64_t n) { return static_cast<float>(n) / static_cast<float>(kUnit); }

}  // namespace

RandomStream::RandomStream(uint32_t seed) { Seed(seed); }

void RandomStream::Seed(uint32_t seed) {
  uint64_t sm = seed;
  const uint64_t a = SplitMix64(sm);
  const uint64_t b = SplitMix64(sm);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state is a fixed point
}

uint32_t RandomStream::NextUInt() {
  // xoshiro128** 1.1
  const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(minInclusive));
  // Lemire's multiply-and-reject: unbiased, one draw in the common case.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float RandomStream::value() {
  // 24 random bits over 2^24 - 1, so both 0 and 1 are reachable; a single correctly rounded division.
  return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  const double t = value();
  double r = std::fma(static_cast<double>(hi) - static_cast<double>(lo), t, static_cast<double>(lo));
  if (r < lo) r = lo;
  if (r > hi) r = hi;
  return static_cast<float>(r);
}

Vector3 RandomStream::insideUnitSphere() {
  for (;;) {
    const int64_t x = SignedUnitInt(*this);
    const int64_t y = SignedUnitInt(*this);
    const int64_t z = SignedUnitInt(*this);
    if (x * x + y * y + z * z <= kUnit * kUnit) return Vector3(ToUnitFloat(x), ToUnitFloat(y), ToUnitFloat(z));
  }
}

Vector3 RandomStream::onUnitSphere() {
  for (;;) {
    const int64_t x = SignedUnitInt(*this);
    const int64_t y = SignedUnitInt(*this);
    const int64_t z = SignedUnitInt(*this);
    const int64_t sq = x * x + y * y + z * z;  // < 2^53: exact as a double
    if (sq <= kUnit * kUnit && sq * 10000 > kUnit * kUnit) {
      const double len = std::sqrt(static_cast<double>(sq));
      return Vector3(static_cast<float>(static_cast<double>(x) / len), static_cast<float>(static_cast<double>(y) / len),
                     static_cast<float>(static_cast<double>(z) / len));
    }
  }
}

Vector2 RandomStream::insideUnitCircle() {
  for (;;) {
    const int64_t x = SignedUnitInt(*this);
    const int64_t y = SignedUnitInt(*this);
    if (x * x + y * y <= kUnit * kUnit) return Vector2(ToUnitFloat(x), ToUnitFloat(y));
  }
}

RandomStream& Random::stream() {
  static RandomStream s(0);
  return s;
}

void Random::InitState(uint32_t seed) { stream().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return stream().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return stream().Range(minInclusive, maxInclusive); }
float Random::value() { return stream().value(); }
Vector3 Random::insideUnitSphere() { return stream().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return stream().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return stream().insideUnitCircle(); }

}  // namespace engine
