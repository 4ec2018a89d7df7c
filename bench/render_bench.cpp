// A frame of the race as the window shows it: a built level with the player's car and ten computer cars
// racing, the race camera following, the race screen on top, at 1280 x 720, drawn offscreen. Each
// iteration is one engine frame (physics, game logic and drawing), waited on until drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/game_render_settings.h"
#include "scenes/gameplay_scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCars = 11;
constexpr int kLevel = 11;  // zero-based, as stored: the twelfth level, a premade one
// The cars take the race path a second after they are made; the start tap waits for that, as a person does.
constexpr float kSettleSeconds = 2.f;
constexpr float kRacingSeconds = 3.f;

int CountCars(Scene& scene) {
  int cars = 0;
  for (const auto& object : scene.objects()) cars += !object->isDestroyed() && object->GetComponent<game::Movements>();
  return cars;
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

void BM_RaceFrameWithElevenCars(benchmark::State& state) {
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
  Random::InitState(1);
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  game::PlayerPref::SetLevelNumber(kLevel);
  const auto earlier = game::TobogganGenerator::TotalPath;
  engine.scenes().LoadScene(scenes::kGameplaySceneNames[0]);
  if (!engine.RunUntil([&] { return game::TobogganGenerator::TotalPath != earlier && game::TobogganGenerator::TotalPath->size() > 20; }, 20) ||
      !engine.RunUntil([] { return game::InGameUI::instance != nullptr; }, 100)) {
    state.SkipWithError("the level built no race");
    return;
  }
  Scene& scene = engine.scenes().active();
  AddComputerCars(content, kCars - CountCars(scene));
  engine.RunUntil([&] { return engine.clock().time >= kSettleSeconds; }, 1000);
  game::InGameUI::instance->StartButton();
  engine.RunUntil([&] { return engine.clock().time >= kSettleSeconds + kRacingSeconds; }, 1000);

  Renderer renderer(scenes::GameRenderSettings());
  engine.SetRenderHook([&] { renderer.Render(engine.scenes(), kWidth, kHeight); });
  for (int i = 0; i < 10; ++i) engine.Frame();  // first frames upload the meshes and glyphs

  // Counted before the measured frames: from level index 4 on the race drops more cars in as it goes.
  const int cars = CountCars(scene);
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
  state.SetLabel(gl->rendererName());
  engine.SetRenderHook({});
}
BENCHMARK(BM_RaceFrameWithElevenCars)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
