// `slide_racer replay FILE`: plays a recorded race again, frame for frame, and prints its result as the
// race command does; with a display it shows the race in a window as it was played. It races in a
// scratch store filled with the recorded settings, so the player's stored progress is untouched and no
// reward is paid twice. A recording made by another version of the game or from other content is
// refused, since it would play a different race.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/race_recording.h"
#include "app/race_runner.h"
#include "app/replay_window.h"
#include "app/scratch_dir.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "scenes/game_content.h"
#include "sdk/analytics/analytics_service.h"

namespace app {
namespace {

struct ReplayOptions {
  std::string file;
  bool json = false;
  bool headless = false;
};

// The reason the recording cannot be played by this game, or empty.
std::string Refusal(const RaceRecording& recording, const std::string& contentDir) {
  if (recording.gameVersion != GameVersion()) {
    return "recorded by version " + recording.gameVersion + " of the game; this is version " + GameVersion();
  }
  if (const std::string ours = ContentHash(contentDir); recording.contentHash != ours) {
    return "recorded with other content (content hash " + recording.contentHash.substr(0, 12) + ", this game's " +
           ours.substr(0, 12) + ")";
  }
  return {};
}

int RunReplay(const ReplayOptions& options, const CommandContext& context) {
  std::string error;
  const std::optional<RaceRecording> recording = LoadRecording(options.file, error);
  if (recording) error = Refusal(*recording, context.contentDir);
  if (!error.empty()) {
    std::fprintf(stderr, "replay: %s: %s\n", options.file.c_str(), error.c_str());
    return 2;
  }
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  if (!ReportContentErrors(content, "replay")) return 2;
  const ScratchDir scratch;
  if (scratch.path().empty()) {
    std::fprintf(stderr, "replay: no scratch folder for the replay's stored settings\n");
    return 1;
  }
  sdk::AnalyticsService::Shared().Configure({.dataDir = scratch.path(), .remoteConfig = context.remoteConfig});
  engine::PlayerPrefs::Open(scratch.path());
  std::optional<WindowReplay> shown;
  if (!options.headless && engine::HasDisplay()) shown = ReplayInWindow(content, *recording);
  const RaceResult result = shown ? shown->result : ReplayRace(content, *recording);
  engine::PlayerPrefs::Close();
  PrintRaceResult(result, options.json);
  if (shown && shown->stopped) return 0;
  if (result.poseHash != recording->result.poseHash) {
    std::fprintf(stderr, "replay: the race went differently from the recording (pose hash %s, recorded %s)\n",
                 HashText(result.poseHash).c_str(), HashText(recording->result.poseHash).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

void AddReplayCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("replay", "Play a recorded race again and print its result");
  command->fallthrough();
  auto options = std::make_shared<ReplayOptions>();
  command->add_option("file", options->file, "A race recorded with --record")->required();
  command->add_flag("--json", options->json, "Print one JSON line");
  command->add_flag("--headless", options->headless, "Replay without a window even when there is a display");
  command->callback([&context, options] { context.exitCode = RunReplay(*options, context); });
}

}  // namespace app
