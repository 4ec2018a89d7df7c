// A frame of the race as the window shows it: a built level with at least eleven cars racing, the race
// camera following, the race screen on top, at 1280 x 720, drawn offscreen. Each iteration is one engine
// frame (physics, game logic and drawing), waited on until drawn. The software renderer runs on two
// cores, the process pinned to two processors (LP_NUM_THREADS, when set, says how many instead).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/race_setup.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "scenes/game_render_settings.h"

using namespace engine;

namespace {

constexpr int kCars = 11;
constexpr int kDefaultCores = 2;

// Before the first OpenGL context: the software renderer reads its thread count once.
int PinRenderCores() {
  setenv("LP_NUM_THREADS", std::to_string(kDefaultCores).c_str(), 0);
  const int cores = std::max(1, std::atoi(std::getenv("LP_NUM_THREADS")));
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &pinned);
      ++taken;
    }
  }
  return sched_setaffinity(0, sizeof pinned, &pinned) == 0 ? taken : 0;
}

// Computer cars beside the path, two abreast, a few points apart, behind the ones the level placed.
void AddComputerCars(const scenes::GameContent& content, int count) {
  const std::vector<Vector3>& path = *game::TobogganGenerator::TotalPath;
  for (int i = 0; i < count && !content.cars.ai.empty(); ++i) {
    const size_t at = std::min(path.size() - 2, static_cast<size_t>(4 + 2 * (i / 2)));
    const Vector3 ahead = Vector::Normalized(path[at + 1] - path[at]);
    const Vector3 side = Vector::Normalized(Vector::Cross(Vec3::up, ahead)) * (i % 2 == 0 ? -1.2f : 1.2f);
    const Vector3 position = path[at] + side + Vector3{0.f, 0.5f, 0.f};
    GameObject& car = Instantiate(*content.cars.ai[static_cast<size_t>(i) % content.cars.ai.size()], position,
                                  Quat::LookRotation(ahead));
    if (auto* movements = car.GetComponent<game::Movements>()) movements->posOnPath = position;
  }
}

// Arguments: the level index (zero-based, as stored) and the seconds raced before the measured frames.
void BM_RaceFrame(benchmark::State& state) {
  const int cores = PinRenderCores();
  std::string error;
  GlContextOptions options;
  options.width = race_setup::kWidth;
  options.height = race_setup::kHeight;
  options.visible = false;
  options.resizable = false;
  options.vsync = false;
  std::unique_ptr<GlContext> gl = GlContext::Create(options, error);
  if (!gl) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  const scenes::GameContent content = scenes::GameContent::Load();
  Engine engine;
  const int level = static_cast<int>(state.range(0));
  if (!race_setup::BuildLevel(engine, content, level) ||
      !race_setup::StartRace(engine, static_cast<float>(state.range(1)))) {
    state.SkipWithError("the level built no race");
    return;
  }
  Scene& scene = engine.scenes().active();
  AddComputerCars(content, kCars - race_setup::CountCars(scene));

  Renderer renderer(scenes::GameRenderSettings());
  engine.SetRenderHook([&] { renderer.Render(engine.scenes(), race_setup::kWidth, race_setup::kHeight); });
  for (int i = 0; i < 10; ++i) engine.Frame();  // first frames upload the meshes and glyphs

  // Counted before the measured frames: from level index 4 on the race drops more cars in as it goes.
  const int cars = race_setup::CountCars(scene);
  std::vector<double> frameMs;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    engine.Frame();
    gl->Finish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
  }
  std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  state.counters["cars"] = cars;
  state.counters["cores"] = cores;
  state.SetLabel(gl->rendererName());
  engine.SetRenderHook({});
}
// The twelfth level (premade) and level 60 (generated, twenty modules), its field full after 20 s.
BENCHMARK(BM_RaceFrame)->Args({11, 3})->Args({59, 20})->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
