#pragma once
// Widget values that live in 0..1 (fill, alpha, match) are clamped on write; NaN reads as 0.
namespace engine {

inline float ToFraction(float value) { return value > 0.f ? (value < 1.f ? value : 1.f) : 0.f; }

}  // namespace engine
