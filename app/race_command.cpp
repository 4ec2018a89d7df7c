// `slide_racer race`: one headless race on the stored level (or --level N, numbered as the player sees
// it), raced by the race runner until a result panel is up or --max-race-seconds have passed. Prints the
// result as a summary or one JSON line. With --record the race is written down as the replay command
// plays it again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ad_services.h"
#include "app/autopilot.h"
#include "app/commands.h"
#include "app/race_recording.h"
#include "app/race_runner.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "game/save/player_pref.h"
#include "scenes/game_content.h"

namespace app {
namespace {

// Levels as the player counts them. The stored number counts from 0, so 1 to 100 here become 0 to
// 99 in the settings.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 100;
// A day of game time: far past any race, and still a bound a run reaches.
constexpr float kLongestRaceSeconds = 86400.f;

// Filled by the command line in AddRaceCommand or by hand in RunDefault. An empty recordFile means
// the race is not recorded; recordIntoFolder makes recordFile a folder even if it does not exist
// yet.
struct RaceCommandOptions {
  std::optional<int> level;
  std::string autopilot = "idle";
  bool json = false;
  std::string recordFile;
  bool recordIntoFolder = false;
  RaceOptions race;
};

// Returns the exit code: 2 when an option, the content, the ads settings or the data folder stops
// the race, or its sound file could not be made; 1 when the race ran but its recording or progress
// could not be written; 0 otherwise.
int RunRace(const RaceCommandOptions& options, CommandContext& context) {
  if (options.level && (*options.level < kFirstLevel || *options.level > kLastLevel)) {
    std::fprintf(stderr, "race: --level must be from %d to %d\n", kFirstLevel, kLastLevel);
    return 2;
  }
  // The range is tested negated so that NaN, which fails both comparisons, is refused as well.
  if (!(options.race.maxRaceSeconds > 0.f && options.race.maxRaceSeconds <= kLongestRaceSeconds)) {
    std::fprintf(stderr, "race: --max-race-seconds must be more than 0 and at most %.0f\n",
                 static_cast<double>(kLongestRaceSeconds));
    return 2;
  }
  const std::optional<AutopilotMode> mode = ParseAutopilotMode(options.autopilot);
  if (!mode) {
    std::fprintf(stderr, "race: --autopilot must be idle, weave, fly or crash, not \"%s\"\n",
                 options.autopilot.c_str());
    return 2;
  }
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  if (!ReportContentErrors(content, "race")) return 2;
  RaceOptions race = options.race;
  race.ads = LoadAdsConfig(context.adsConfig, "race");
  if (!race.ads) return 2;
  if (!OpenDataFolder(context, "race")) return 2;
  // The choice is made through the stored settings, so it has to come after OpenDataFolder and
  // before the race: --level 5 is set as 4. Without the option the stored level stands.
  if (options.level) game::PlayerPref::SetLevelNumber(*options.level - 1);
  RaceRecording recording;
  const RaceResult result = Race(content, race, *mode, {}, options.recordFile.empty() ? nullptr : &recording);
  // The outcome is kept and reported last, so a failed store still leaves the printed result and
  // the recording. Closing here means the returns below need not do it.
  const bool stored = engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
  if (!options.race.soundFile.empty() && !result.mix) {
    std::fprintf(stderr, "race: no sound file: %s\n", result.soundError.c_str());
    return 2;
  }
  PrintRaceResult(result, options.json);
  if (!options.recordFile.empty()) {
    // The hash goes in before SaveRecording, which writes it into the header.
    recording.contentHash = ContentHash(context.contentDir);
    std::string error;
    if (!SaveRecording(recording, RecordingPath(options.recordFile, recording, options.recordIntoFolder), error)) {
      std::fprintf(stderr, "race: %s\n", error.c_str());
      return 1;
    }
  }
  if (!stored) {
    std::fprintf(stderr, "race: the reward and progress of this race could not be stored in %s\n",
                 context.DataDir().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// RunWindowed returns false only when it could not create a window. A data folder that fails to
// open returns true with exit code 2 already set, so no headless race follows it.
void RunDefault(CommandContext& context) {
  if (engine::HasDisplay() && RunWindowed(context)) return;
  // Headless: the stored level, left to the idle autopilot, as a readable summary.
  RaceCommandOptions options;
  // An empty recordDir leaves recording off, since RunRace tests this string before it looks at
  // recordIntoFolder.
  options.recordFile = context.recordDir;
  options.recordIntoFolder = true;
  context.exitCode = RunRace(options, context);
}

void AddRaceCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("race", "Race one level headless, the autopilot driving the player's car");
  // Lets --data-dir follow the subcommand name.
  command->fallthrough();
  // CLI11 writes into these fields while parsing, after this function has returned. The callback's
  // copy of the pointer keeps them alive until then.
  auto options = std::make_shared<RaceCommandOptions>();
  command->add_option("--level", options->level, "Level as the player numbers it, 1 to 100; the stored level if absent")
      ->check(WholeNumber);
  command->add_option("--seed", options->race.seed, "Seed of the race's random stream")
      ->check(WholeNumber)
      ->capture_default_str();
  command->add_option("--autopilot", options->autopilot, "idle, weave, fly or crash")->capture_default_str();
  command
      ->add_option("--max-race-seconds", options->race.maxRaceSeconds, "Game time after which the race is unfinished")
      ->capture_default_str();
  command->add_flag("--json", options->json, "Print one JSON line");
  command
      ->add_option("--sound-out", options->race.soundFile,
                   "Mix the race's sound into this file (raw 16-bit stereo at 44.1 kHz) and report its peak")
      ->check(CLI::Validator(
          [](const std::string& file) {
            // A bare file name has no parent folder and passes; "out/race.raw" needs the folder
            // out to exist. An empty string tells CLI11 the value is valid.
            const std::filesystem::path folder = std::filesystem::path(file).parent_path();
            return folder.empty() || std::filesystem::is_directory(folder) ? std::string()
                                                                           : "no folder " + folder.string();
          },
          "FILE"));
  command->add_option("--record", options->recordFile, "Write the race to this file (or into this folder) for replay");
  command->callback([&context, options] { context.exitCode = RunRace(*options, context); });
}

}  // namespace app
