/*
 * Parses the command line, configures the shared services and runs one subcommand, or the default
 * action when none is given. Options and commands work on a single CommandContext: options fill
 * it, a completion step derives the remaining defaults, and the chosen callback leaves its result
 * in `exitCode`. The context lives in main, so it outlasts the callbacks that refer to it.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/commands.h"
#include "app/content_folder.h"
#include "game_version.h"
#include "sdk/analytics/analytics_service.h"

int main(int argc, char** argv) {
  CLI::App cli{"Slide racer: race down the water slide, fly, land, reach the pool."};
  cli.require_subcommand(0, 1);
  cli.set_version_flag("--version", "slide_racer " SLIDE_GAME_VERSION);
  app::CommandContext context;
  // Set before the option is added, because capture_default_str() copies the current value into
  // the help text.
  context.contentDir = app::DefaultContentFolder();
  cli.add_option("--data-dir", context.dataDir, "Folder for stored settings and the event log")
      ->expected(1)
      ->check(app::NonEmptyText);
  cli.add_option("--content-dir", context.contentDir,
                 "Folder of the content files (levels, roster, cars, modules); by default "
                 "the content beside the executable, else the installed one, else the build's source tree")
      ->expected(1)
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  cli.add_option("--remote-config", context.remoteConfig,
                 "JSON file served to the game as remote configuration (default: remote_config.json of the content)")
      ->expected(1)
      ->check(app::NonEmptyText);
  cli.add_option("--ads-config", context.adsConfig,
                 "JSON file that sets how the local ads network and consent service behave (default: ads.json of "
                 "the content)")
      ->expected(1)
      ->check(app::NonEmptyText);
  cli.add_option("--device-profile", context.deviceProfile,
                 "A phone's readings (content/devices/*.json, or its name) in place of this machine's")
      ->expected(1);
  cli.add_option("--record", context.recordDir, "Folder to write every race played into, one file a race")->expected(1);
  // Before any command runs, so the game and the events command agree on where events go.
  cli.parse_complete_callback([&] {
    // Filled in after parsing, when --content-dir is final: a content folder of `c` gives
    // `c/remote_config.json`. A path given by the user is kept.
    if (context.remoteConfig.empty()) context.remoteConfig = context.contentDir + "/remote_config.json";
    if (context.adsConfig.empty()) context.adsConfig = context.contentDir + "/ads.json";
    sdk::ServiceOptions options{.remoteConfig = context.remoteConfig};
    // Without --data-dir the service keeps the default folder of its own options.
    if (!context.dataDir.empty()) options.dataDir = context.dataDir;
    sdk::AnalyticsService::Shared().Configure(options);
    app::UseDeviceProfile(context.deviceProfile, context.contentDir);
  });
  app::AddSmokeCommand(cli, context);
  app::AddEventsCommand(cli, context);
  app::AddGenerateLevelsCommand(cli, context);
  app::AddValidateCommand(cli, context);
  app::AddMapCommand(cli, context);
  app::AddScreenshotCommand(cli, context);
  app::AddRaceCommand(cli, context);
  app::AddSurveyCommand(cli, context);
  app::AddSessionCommand(cli, context);
  app::AddDeviceCommand(cli, context);
  app::AddReplayCommand(cli, context);
  // This callback also runs when a subcommand was chosen, so the check keeps the default action
  // from running on top of it.
  cli.callback([&] {
    if (cli.get_subcommands().empty()) app::RunDefault(context);
  });
  // Command callbacks run inside parse(), so by the time it returns the work is done and
  // `exitCode` is set.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help exits 0; bad arguments exit 2 after one clear line.
    if (e.get_exit_code() == 0) return cli.exit(e);
    std::fprintf(stderr, "slide_racer: %s\n", e.what());
    return 2;
  }
  return context.exitCode;
}
