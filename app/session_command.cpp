// `slide_racer session --script FILE`: the whole game headless from the splash scene, on the simulated
// clock at 60 frames a game second, driven by a script of taps, drags, waits and races with expectations
// checked on the way. Prints the state at each `state` command and at the end; a failure is one line on
// stderr and exit 1 (the game did otherwise) or 2 (the script is wrong).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ad_services.h"
#include "app/commands.h"
#include "app/race_runner.h"
#include "app/session_runner.h"
#include "app/session_script.h"
#include "app/session_state.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/common/scene_name.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"

namespace app {
namespace {

constexpr float kFrameStep = 1.f / 60.f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct SessionOptions {
  std::string script;
  uint32_t seed = 1;
  bool json = false;
};

// Sets `text` only on success and `reason` only on failure. The file is read as raw bytes, so a
// carriage return before a newline stays in and is left to the parser, which treats it as a blank.
bool ReadScript(const std::string& path, std::string& text, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Opening a folder as a stream can succeed on some systems, so that is asked separately. An
  // empty file passes: inserting no characters marks `bytes` as failed, not `in`, and the script
  // is then an empty text.
  if (in.bad() || std::filesystem::is_directory(path)) {
    reason = "not a readable file";
    return false;
  }
  text = bytes.str();
  return true;
}

void Report(const std::string& script, int line, const std::string& message) {
  std::fprintf(stderr, "session: %s:%d: %s\n", script.c_str(), line, message.c_str());
}

// The script, the content and the ads configuration are all checked before the store is opened, so
// a run refused with exit 2 at this stage has not opened the player's settings.
int RunSession(const SessionOptions& options, const CommandContext& context) {
  std::string text;
  std::string reason;
  if (!ReadScript(options.script, text, reason)) {
    std::fprintf(stderr, "session: cannot read script \"%s\": %s\n", options.script.c_str(), reason.c_str());
    return 2;
  }
  const session::Script script = session::Parse(text);
  if (!script.ok()) {
    Report(options.script, script.errorLine, script.error);
    return 2;
  }
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load();
  if (!ReportContentErrors(content, "session")) return 2;
  const std::optional<sdk::AdsConfig> adsConfig = LoadAdsConfig(context.adsConfig, "session");
  if (!adsConfig) return 2;
  engine::PlayerPrefs::Open(context.DataDir());
  // The block below ends the engine's life before the store is closed, so whatever its scenes
  // still read or write while being torn down finds the store open.
  int exitCode = 0;
  {
    engine::Engine engine(engine::EngineOptions{.frameStep = kFrameStep});
    engine::Screen::SetResolution(kWidth, kHeight);
    auto input = std::make_shared<engine::ScriptedInputSource>();
    engine.input().SetSource(input);
    engine::Random::InitState(options.seed);
    engine::SynthesisePlaceholderClips();
    // Declared after the engine it is given, and so destroyed before it.
    AdServices ads(*adsConfig, options.seed, engine);
    // Both sets of scenes are registered before the first load, because scenes are loaded by name.
    scenes::RegisterMenuScenes(engine.scenes(), content.levels, content.shop);
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    engine.scenes().LoadScene(game::ToString(game::SceneName::Splash));
    // The script starts on the splash scene's first frame.
    engine.Frame();

    const auto print = [json = options.json](const SessionState& state) {
      if (json) {
        std::printf("%s\n", StateJson(state).c_str());
      } else {
        std::fputs(StateText(state).c_str(), stdout);
      }
      // Flushed at each state, so that a reader on a pipe sees it while the session is still
      // running and it comes ahead of a later failure line on stderr.
      std::fflush(stdout);
    };
    SessionRunner runner(engine, *input, print);
    const std::optional<SessionFailure> failure = runner.Run(script);
    // Printed after a failure too, to show where the game stood when the script stopped.
    print(CaptureState(engine));
    if (failure) {
      Report(options.script, failure->line, failure->message);
      exitCode = failure->exitCode;
    }
    engine.input().SetSource(nullptr);
  }
  engine::PlayerPrefs::Close();
  return exitCode;
}

}  // namespace

void AddSessionCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command =
      cli.add_subcommand("session", "Play the whole game headless from the splash scene, following a script");
  // Options this subcommand does not know are passed up to the main command, so shared ones may
  // follow its name.
  command->fallthrough();
  // Shared with the callback, which runs during parsing, after this function has returned. The
  // context is captured by reference and must live until then.
  auto options = std::make_shared<SessionOptions>();
  command->add_option("--script", options->script, "The script: one command a line")->required();
  command->add_option("--seed", options->seed, "Seed of the game's random stream")->capture_default_str();
  command->add_flag("--json", options->json, "Print each state as one JSON line");
  command->callback([&context, options] { context.exitCode = RunSession(*options, context); });
}

}  // namespace app
