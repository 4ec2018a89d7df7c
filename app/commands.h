#pragma once
// Each subcommand of slide_racer registers itself on the command line and reports its exit code.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/data_dir_lock.h"

namespace app {

struct CommandContext {
  int exitCode = 0;
  std::string dataDir;  // --data-dir, shared by every command; empty means the user's data folder
  std::string contentDir = SLIDE_CONTENT_DIR;  // --content-dir: the folder every content file is read from
  std::string remoteConfig;  // --remote-config; after parsing, "<content dir>/remote_config.json" when not given
  // Held from the moment a command opens the stored settings until the process ends.
  std::unique_ptr<engine::DataDirLock> dataDirLock;

  std::string adsConfig;  // --ads-config; after parsing, "<content dir>/ads.json" when not given

  std::string deviceProfile;  // --device-profile: a phone's readings in place of this machine's

  std::string recordDir;  // --record: the folder each race played without a subcommand is written to

  std::filesystem::path DataDir() const;
};

// Checks of argument text before it is converted.
extern const CLI::Validator NonEmptyText;
extern const CLI::Validator WholeNumber;

// Takes the data folder for this process and opens its stored settings. False, having printed one line
// naming `command` and the process that holds the folder, when another game has it.
bool OpenDataFolder(CommandContext& context, const char* command);

void AddSmokeCommand(CLI::App& cli, CommandContext& context);
void AddEventsCommand(CLI::App& cli, CommandContext& context);
void AddGenerateLevelsCommand(CLI::App& cli, CommandContext& context);
void AddValidateCommand(CLI::App& cli, CommandContext& context);
void AddMapCommand(CLI::App& cli, CommandContext& context);
void AddScreenshotCommand(CLI::App& cli, CommandContext& context);
void AddRaceCommand(CLI::App& cli, CommandContext& context);
void AddSurveyCommand(CLI::App& cli, CommandContext& context);
void AddSessionCommand(CLI::App& cli, CommandContext& context);
void AddDeviceCommand(CLI::App& cli, CommandContext& context);
// Replaces the device readings with the profile's (a path, or a name in the content's devices folder); a
// file that is not a sound profile throws CLI::ValidationError naming its first problem. Empty does nothing.
void UseDeviceProfile(const std::string& file, const std::string& contentDir);
void AddReplayCommand(CLI::App& cli, CommandContext& context);
// The game in a window; false, having done nothing, when no OpenGL window can be opened.
bool RunWindowed(CommandContext& context);
// What slide_racer does with no subcommand: the game in a window, or headless a race of the stored level.
void RunDefault(CommandContext& context);

}  // namespace app
