// A drawn frame of the windowed game: a built level and eleven car-sized boxes at 1280 x 720, offscreen.
// Each iteration is one engine frame with the renderer as its render hook, waited on until drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/box_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCars = 11;
constexpr int kLevel = 11;  // zero-based, as stored: the twelfth level, a premade one

// Cars two by two along the start of the path, and the camera behind them.
void PlaceCarsAndCamera(Scene& scene, const std::vector<Vector3>& path) {
  auto body = std::make_shared<RenderMesh>(BoxMesh({1.f, 0.6f, 2.f}));
  for (int i = 0; i < kCars; ++i) {
    const size_t at = std::min(path.size() - 1, static_cast<size_t>(1 + i / 2));
    GameObject& car = scene.CreateGameObject("Car");
    car.transform().SetPosition(path[at] + Vector3{i % 2 == 0 ? -1.2f : 1.2f, 0.5f, 0.f});
    car.transform().LookAt(path[std::min(path.size() - 1, at + 1)] + Vector3{0.f, 0.5f, 0.f});
    auto& renderer = car.AddComponent<MeshRenderer>();
    renderer.mesh = body;
    renderer.color = {0.9f, 0.2f + 0.05f * i, 0.1f, 1.f};
  }
  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  const Vector3 ahead = Vector::Normalized(path[std::min<size_t>(path.size() - 1, 4)] - path.front());
  camera.transform().SetPosition(path.front() - ahead * 5.f + Vec3::up * 2.f);
  camera.transform().LookAt(path.front() + ahead * 10.f);
  camera.AddComponent<Camera>();
}

void BM_FrameOfALevelWithElevenCars(benchmark::State& state) {
  std::string error;
  GlContextOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.visible = false;
  options.resizable = false;
  options.vsync = false;
  std::unique_ptr<GlContext> gl = GlContext::Create(options, error);
  if (!gl) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load();
  Engine engine;
  Screen::SetResolution(kWidth, kHeight);
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  game::PlayerPref::SetLevelNumber(kLevel);
  const auto earlier = game::TobogganGenerator::TotalPath;
  engine.scenes().LoadScene(scenes::kGameplaySceneNames[0]);
  if (!engine.RunUntil([&] { return game::TobogganGenerator::TotalPath != earlier && !game::TobogganGenerator::TotalPath->empty(); }, 20)) {
    state.SkipWithError("the level built no race path");
    return;
  }
  PlaceCarsAndCamera(engine.scenes().active(), *game::TobogganGenerator::TotalPath);
  Renderer renderer;
  engine.SetRenderHook([&] { renderer.Render(engine.scenes(), kWidth, kHeight); });
  for (int i = 0; i < 10; ++i) engine.Frame();  // first frames upload the meshes

  std::vector<double> frameMs;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    engine.Frame();
    gl->Finish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
  }
  std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  state.SetLabel(gl->rendererName());
  engine.SetRenderHook({});
}
BENCHMARK(BM_FrameOfALevelWithElevenCars)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
