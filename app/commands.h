#pragma once
// Each subcommand of slide_racer registers itself on the command line and reports its exit code.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "engine/prefs/data_dir.h"

namespace app {

struct CommandContext {
  int exitCode = 0;
  std::string dataDir;  // --data-dir, shared by every command; empty means the user's data folder
  std::string remoteConfig = SLIDE_CONTENT_DIR "/remote_config.json";  // --remote-config

  std::filesystem::path DataDir() const {
    return dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(dataDir);
  }
  std::string deviceProfile;  // --device-profile: a phone's readings in place of this machine's
};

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
// Replaces the device readings with the profile's (a path, or a name in content/devices); a file that
// is not a sound profile throws CLI::ValidationError naming its first problem. Empty does nothing.
void UseDeviceProfile(const std::string& file);
// The game in a window; false, having done nothing, when no OpenGL window can be opened.
bool RunWindowed(CommandContext& context);
// What slide_racer does with no subcommand: the game in a window, or headless a race of the stored level.
void RunDefault(CommandContext& context);

}  // namespace app
