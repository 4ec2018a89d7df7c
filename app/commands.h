#pragma once
// Each subcommand of slide_racer registers itself on the command line and reports its exit code.
#include <CLI/CLI.hpp>
#include <string>

namespace app {

struct CommandContext {
  int exitCode = 0;
  std::string dataDir;  // --data-dir, shared by every command; empty means the user's data folder
  std::string remoteConfig = SLIDE_CONTENT_DIR "/remote_config.json";  // --remote-config
  std::string recordDir;  // --record: the folder each race played without a subcommand is written to
};

void AddSmokeCommand(CLI::App& cli, CommandContext& context);
void AddEventsCommand(CLI::App& cli, CommandContext& context);
void AddGenerateLevelsCommand(CLI::App& cli, CommandContext& context);
void AddValidateCommand(CLI::App& cli, CommandContext& context);
void AddMapCommand(CLI::App& cli, CommandContext& context);
void AddScreenshotCommand(CLI::App& cli, CommandContext& context);
void AddRaceCommand(CLI::App& cli, CommandContext& context);
void AddSurveyCommand(CLI::App& cli, CommandContext& context);
void AddReplayCommand(CLI::App& cli, CommandContext& context);
// The game in a window; false, having done nothing, when no OpenGL window can be opened.
bool RunWindowed(CommandContext& context);
// What slide_racer does with no subcommand: the game in a window, or headless a race of the stored level.
void RunDefault(CommandContext& context);

}  // namespace app
