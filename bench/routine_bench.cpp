// Cost of the routine scheduler with many routines alive, as a scene full of timers would have.
#include <benchmark/benchmark.h>

#include "engine/loop/engine.h"
#include "engine/scene/component.h"

using namespace engine;

namespace {

// Both routines loop for good, so the number alive stays fixed while frames are measured.
struct Timers : Component {
  int ticks = 0;
  Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine EveryHalfSecond() {
    for (;;) {
      ++ticks;
      co_await WaitForSeconds{0.5f};
    }
  }
};

void BM_FrameWith10000Routines(benchmark::State& state) {
  Engine engine;
  const bool timed = state.range(0) == 1;
  // 100 components with 100 routines each.
  for (int i = 0; i < 100; ++i) {
    auto& timers = engine.scenes().active().CreateGameObject("timers").AddComponent<Timers>();
    for (int r = 0; r < 100; ++r) timers.StartCoroutine(timed ? timers.EveryHalfSecond() : timers.EveryFrame());
  }
  // Run before the timing starts, so whatever the first frame after starting 10000 routines costs
  // stays out of the result.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  // 100 objects times 100 routines; the item rate counts a routine that merely waits in a frame as
  // well as one that resumes.
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetLabel(timed ? "WaitForSeconds(0.5)" : "NextFrame");
}
BENCHMARK(BM_FrameWith10000Routines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StartAndStopNamedRoutine(benchmark::State& state) {
  Engine engine;
  auto& timers = engine.scenes().active().CreateGameObject("timers").AddComponent<Timers>();
  for (auto _ : state) {
    // Started and stopped within one iteration, so live routines do not pile up as the loop
    // repeats.
    timers.StartCoroutine("Tick", timers.EveryFrame());
    timers.StopCoroutine("Tick");
  }
}
BENCHMARK(BM_StartAndStopNamedRoutine);

}  // namespace
