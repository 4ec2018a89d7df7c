// What a race costs the engine, in-process on the simulated clock: building a generated level of twenty
// modules; a car's physics step, game logic included, on a premade and a generated slide; and the time from
// start-up (the content read) to the race scene's first physics step. Times are the thread's CPU time, which
// other load on a shared machine does not inflate.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>

#include "bench/race_setup.h"

namespace {

struct CpuClock {
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

constexpr int kPremadeLevel = 11;    // the twelfth level
constexpr int kGeneratedLevel = 59;  // level 60: twenty modules
constexpr float kRacedBeforeMeasuring = 10.f;

double Seconds(double from) { return CpuClock::Now() - from; }

void BM_LevelBuild(benchmark::State& state) {
  const scenes::GameContent content = scenes::GameContent::Load();
  for (auto _ : state) {
    auto engine = std::make_unique<engine::Engine>();
    const double began = CpuClock::Now();
    const bool built = race_setup::BuildLevel(*engine, content, static_cast<int>(state.range(0)));
    state.SetIterationTime(Seconds(began));
    if (!built) {
      state.SkipWithError("the level built no race");
      break;
    }
  }
}
BENCHMARK(BM_LevelBuild)->Arg(kGeneratedLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// One iteration is one frame of the race (one physics step); the counter is its cost per car on the slide.
void BM_CarStep(benchmark::State& state) {
  const scenes::GameContent content = scenes::GameContent::Load();
  engine::Engine engine;
  if (!race_setup::BuildLevel(engine, content, static_cast<int>(state.range(0))) ||
      !race_setup::StartRace(engine, kRacedBeforeMeasuring)) {
    state.SkipWithError("the level built no race");
    return;
  }
  engine::Scene& scene = engine.scenes().active();
  double carSteps = 0.0;
  double seconds = 0.0;
  for (auto _ : state) {
    carSteps += race_setup::CountCars(scene);
    const double began = CpuClock::Now();
    engine.Frame();
    const double took = Seconds(began);
    seconds += took;
    state.SetIterationTime(took);
  }
  state.counters["us_per_car_step"] = carSteps > 0.0 ? seconds * 1e6 / carSteps : 0.0;
  state.counters["cars"] = benchmark::Counter(carSteps, benchmark::Counter::kAvgIterations);
}
// Two thousand steps: 40 s of a race that started 10 s before, well short of either finish.
BENCHMARK(BM_CarStep)
    ->Arg(kPremadeLevel)
    ->Arg(kGeneratedLevel)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstRaceStep(benchmark::State& state) {
  for (auto _ : state) {
    const double began = CpuClock::Now();
    const scenes::GameContent content = scenes::GameContent::Load();
    engine::Engine engine;
    const bool built = race_setup::BuildLevel(engine, content, kGeneratedLevel);
    engine.Frame();
    state.SetIterationTime(Seconds(began));
    if (!built) {
      state.SkipWithError("the level built no race");
      break;
    }
  }
}
BENCHMARK(BM_StartUpToFirstRaceStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
