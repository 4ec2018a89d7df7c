// `slide_racer screenshot --level N --at-seconds T --out FILE.png`: builds level N (numbered as the player
// sees it), plays it on the headless clock to T seconds of game time and writes one 1280 x 720 frame,
// drawn offscreen through the race camera. The autopilot taps start as a person would, a moment after
// the button shows, and drives in the chosen manner (idle by default), so the same arguments give the
// same picture: the camera's orbit before the tap, the race after it, the result panel at the end.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/level_view.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "scenes/device_managers.h"
#include "scenes/game_content.h"
#include "scenes/game_render_settings.h"

namespace app {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A premade level arrives a frame after the builder starts; a few more frames cover a scene switch.
constexpr int kBuildFrames = 20;
constexpr float kMaxSeconds = 3600.f;

struct ScreenshotRequest {
  int level = 0;
  float seconds = 0.f;
  std::string out;
  std::string autopilot = "idle";
  uint32_t seed = 1;
};

// Builds and draws in the stored settings of --data-dir when given, leaving its stored level as it was;
// without one the settings live in memory and the player's own are never touched.
int TakeScreenshot(const ScreenshotRequest& request, CommandContext& context) {
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  for (const engine::ContentError& problem : content.errors) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
  const int levelCount = static_cast<int>(content.levels->Levels.size());
  if (request.level < 1 || request.level > levelCount) {
    std::fprintf(stderr, "screenshot: --level must be from 1 to %d\n", levelCount);
    return 2;
  }
  if (!(request.seconds >= 0.f && request.seconds <= kMaxSeconds)) {
    std::fprintf(stderr, "screenshot: --at-seconds must be from 0 to %.0f\n", kMaxSeconds);
    return 2;
  }
  const std::optional<AutopilotMode> mode = ParseAutopilotMode(request.autopilot);
  if (!mode) {
    std::fprintf(stderr, "screenshot: --autopilot must be idle, weave, fly or crash, not \"%s\"\n",
                 request.autopilot.c_str());
    return 2;
  }
  std::string error;
  const engine::GlContextOptions options{
      .width = kWidth, .height = kHeight, .visible = false, .resizable = false, .vsync = false};
  std::unique_ptr<engine::GlContext> gl = engine::GlContext::Create(options, error);
  if (!gl) {
    std::fprintf(stderr, "screenshot: cannot draw: %s\n", error.c_str());
    return 1;
  }

  if (!context.dataDir.empty() && !OpenDataFolder(context, "screenshot")) return 2;
  const int storedLevel = game::PlayerPref::LevelNumber();
  game::PlayerPref::SetLevelNumber(request.level - 1);
  int result = 0;
  {
    engine::Engine engine;
    engine::Screen::SetResolution(kWidth, kHeight);
    auto input = std::make_shared<engine::ScriptedInputSource>();
    engine.input().SetSource(input);
    engine::Random::InitState(request.seed);
    const auto earlier = game::TobogganGenerator::TotalPath;
    // As the splash scene would: the device tier shapes what is drawn.
    scenes::BuildDeviceManagers(engine.scenes().active());
    LoadStoredLevel(engine, content);
    const bool built = engine.RunUntil(
        [&earlier] {
          return game::TobogganGenerator::TotalPath != earlier && !game::TobogganGenerator::TotalPath->empty();
        },
        kBuildFrames);
    Autopilot pilot(*mode, *input);
    // Half a step of slack: summed steps fall just short of round times.
    const double step = engine.options().frameStep;
    while (built && engine.clock().time + step * 0.5 < request.seconds) {
      if (game::InGameUI* ui = game::InGameUI::instance) pilot.Drive(*ui);
      engine.Frame();
    }
    engine::Renderer renderer(scenes::GameRenderSettings());
    const std::vector<uint8_t> pixels =
        built ? renderer.Capture(engine.scenes(), kWidth, kHeight) : std::vector<uint8_t>{};
    if (!built) {
      std::fprintf(stderr, "screenshot: level %d built no race path\n", request.level);
      result = 1;
    } else if (pixels.empty()) {
      std::fprintf(stderr, "screenshot: the offscreen picture could not be made on %s\n", gl->rendererName().c_str());
      result = 1;
    } else if (std::string problem; !engine::WritePng(request.out, kWidth, kHeight, pixels, problem)) {
      std::fprintf(stderr, "screenshot: cannot write %s: %s\n", request.out.c_str(), problem.c_str());
      result = 1;
    } else {
      std::printf("level %d at %.2f s: %dx%d frame written to %s\n", request.level, engine.clock().time, kWidth,
                  kHeight, request.out.c_str());
    }
  }
  game::PlayerPref::SetLevelNumber(storedLevel);
  if (!context.dataDir.empty()) engine::PlayerPrefs::Close();
  return result;
}

}  // namespace

void AddScreenshotCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("screenshot", "Draw one frame of a level offscreen and write it as a PNG");
  // Lets --data-dir follow the subcommand name.
  command->fallthrough();
  auto request = std::make_shared<ScreenshotRequest>();
  command->add_option("--level", request->level, "Level as the player numbers it, from 1")
      ->check(WholeNumber)
      ->required();
  command->add_option("--at-seconds", request->seconds, "Game time to play before the frame is drawn");
  command->add_option("--out", request->out, "PNG file to write")->required();
  command->add_option("--autopilot", request->autopilot, "How the player's car is driven: idle, weave, fly or crash")
      ->capture_default_str();
  command->add_option("--seed", request->seed, "Seed of the race's random stream")
      ->check(WholeNumber)
      ->capture_default_str();
  command->callback([&context, request] { context.exitCode = TakeScreenshot(*request, context); });
}

}  // namespace app
