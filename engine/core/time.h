#pragma once
// Game time. The engine owns one Clock and advances it once a frame; game code reads it through Time.
#include <cstdint>

namespace engine {

struct Clock {
  double time = 0.0;  // scaled game time of the current frame
  double unscaledTime = 0.0;
  double fixedTime = 0.0;  // game time of the last physics step
  double realtime = 0.0;   // since start-up; simulated when headless
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;
  float timeScale = 1.f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  // Starts a frame that lasted `unscaledDelta` seconds of real (or simulated) time.
  void BeginFrame(float unscaledDelta);
  // True while the physics clock lags game time by a whole fixed step; advances it by one step.
  bool TakeFixedStep();
};

class Time {
 public:
  // Inside a physics step these read the fixed step, as game code expects.
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static uint64_t frameCount();
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float step);

  // Precise clock values for the engine's schedulers.
  static double timeAsDouble();
  static double realtimeAsDouble();

  static void Bind(Clock* clock);  // the engine binds its clock while it exists
  static void ResetUnbound();      // the clock read while no engine runs, back to its start
  static Clock& clock();

 private:
  static Clock* bound_;
};

}  // namespace engine
