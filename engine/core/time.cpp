/*
 * Adds each frame's length to the running totals, then lets fixedTime catch up with scaled time
 * one TakeFixedStep at a time, so BeginFrame must come first in a frame. Reads and settings go
 * through clock(), which picks the bound clock or a function-local fallback. While inFixedStep is
 * set, the delta and current-time reads switch to the fixed-step values.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float unscaledDelta) {
  unscaledDelta = std::max(unscaledDelta, 0.f);
  ++frameCount;
  unscaledDeltaTime = unscaledDelta;
  unscaledTime += unscaledDelta;
  realtime += unscaledDelta;
  // The cap comes before the scale: a 1 s hitch at scale 2 adds about 0.333 * 2 = 0.667 s of game
  // time, while the unscaled totals above take the full second.
  deltaTime = std::min(unscaledDelta, maximumDeltaTime) * timeScale;
  time += deltaTime;
}

bool Clock::TakeFixedStep() {
  // Half a microsecond of slack keeps float frame steps equal to the fixed step from skipping one.
  if (fixedTime + fixedDeltaTime > time + 5e-7) return false;
  fixedTime += fixedDeltaTime;
  return true;
}

Clock* Time::bound_ = nullptr;

Clock& Time::clock() {
  static Clock unbound;
  return bound_ ? *bound_ : unbound;
}

void Time::Bind(Clock* clock) { bound_ = clock; }

void Time::ResetUnbound() {
  Clock* bound = bound_;
  bound_ = nullptr;
  // clock() yields the fallback only while bound_ is null, hence the pointer set aside and put
  // back.
  clock() = Clock{};
  bound_ = bound;
}

float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::time() {
  const Clock& c = clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().realtime); }
float Time::timeScale() { return clock().timeScale; }
uint64_t Time::frameCount() { return clock().frameCount; }
void Time::SetTimeScale(float scale) { clock().timeScale = std::max(scale, 0.f); }
void Time::SetFixedDeltaTime(float step) {
  if (step > 0.f) clock().fixedDeltaTime = step;
}
double Time::timeAsDouble() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::realtimeAsDouble() { return clock().realtime; }

}  // namespace engine
