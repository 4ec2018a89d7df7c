// Stored settings: reads come from memory, each write commits to the file.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "testkit/temp_dir.h"

namespace {

// A store holding a few hundred keys, as a played-in install would.
struct FilledStore {
  // The order of these members matters: the store's path comes from dir, so dir must be built
  // first, and it is destroyed last, after the store has gone.
  test_support::TempDir dir;
  engine::PrefsStore store{dir.path() / "prefs.sqlite"};
  FilledStore() {
    for (int i = 0; i < 300; ++i) store.SetInt("Car" + std::to_string(i) + "_counter", i);
    store.SetInt("levelNumber", 41);
    store.SetFloat("WingFillReach", 0.5f);
    store.SetString("SelectedCarID", "CarType1");
  }
};

void BM_GetInt(benchmark::State& state) {
  // The store is filled before the loop, so its 303 writes are not timed. The key exists, so the
  // read finds 41 rather than falling back to 0.
  FilledStore filled;
  for (auto _ : state) benchmark::DoNotOptimize(filled.store.GetInt("levelNumber", 0));
}
BENCHMARK(BM_GetInt);

void BM_GetFloat(benchmark::State& state) {
  FilledStore filled;
  for (auto _ : state) benchmark::DoNotOptimize(filled.store.GetFloat("WingFillReach", 0.f));
}
BENCHMARK(BM_GetFloat);

void BM_GetString(benchmark::State& state) {
  FilledStore filled;
  for (auto _ : state) benchmark::DoNotOptimize(filled.store.GetString("SelectedCarID", ""));
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
  FilledStore filled;
  int value = 0;
  // The value changes with each write, so no iteration merely repeats what the one before it
  // stored.
  for (auto _ : state) filled.store.SetInt("levelNumber", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
  FilledStore filled;
  float value = 0.f;
  for (auto _ : state) filled.store.SetFloat("WingFillReach", value += 0.001f);
}
BENCHMARK(BM_SetFloat);

void BM_SetString(benchmark::State& state) {
  FilledStore filled;
  int value = 0;
  // The suffix runs 1 to 9, then 0, and so on, so neighbouring writes differ while the length
  // stays the same. Building the string is part of the measured time.
  for (auto _ : state) filled.store.SetString("SelectedCarID", "CarType" + std::to_string(++value % 10));
}
BENCHMARK(BM_SetString);

}  // namespace
