/*
 * Adds the `events` subcommand, which reads the event log from the shared analytics service's data
 * folder, summarises it and prints tables or one JSON object. The callback stores the result as
 * the context's exit code: 0 on success, 2 when the log cannot be opened or read.
 */
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/commands.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/event_summary.h"

namespace app {
namespace {

int SummariseEventLog(bool asJson) {
  const auto path = sdk::EventLog::FileIn(sdk::AnalyticsService::Shared().options().dataDir);
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // The stream is tested together with the file type, since some platforms let a directory be
  // opened. Passing `ec` keeps a failed lookup from throwing.
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    std::cerr << "events: cannot read " << path.string() << " (no event log there)\n";
    return 2;
  }
  const sdk::EventSummary summary = sdk::SummariseEvents(in);
  // Reaching the end of the log sets the eof and fail bits as well, so only bad() tells a real
  // read error.
  if (in.bad()) {
    std::cerr << "events: reading " << path.string() << " failed\n";
    return 2;
  }
  if (asJson) {
    // With the replace handler, invalid UTF-8 in the log turns into the replacement character
    // instead of making dump() throw.
    std::cout << sdk::SummaryJson(summary).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  } else {
    std::cout << sdk::FormatSummary(summary);
  }
  return 0;
}

}  // namespace

void AddEventsCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* events = cli.add_subcommand("events", "Summarise the event log: counts per event and the level funnel");
  // Lets --data-dir follow the subcommand name.
  events->fallthrough();
  // The callback owns the flag, so it lives as long as the command line.
  auto asJson = std::make_shared<bool>(false);
  events->add_flag("--json", *asJson, "Print one JSON object instead of tables");
  events->callback([asJson, &context] { context.exitCode = SummariseEventLog(*asJson); });
}

}  // namespace app
