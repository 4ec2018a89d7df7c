#pragma once
// What an analyst reads from an event log: how often each event was sent and, per level, how many races
// started, completed and failed.
#include <cstdint>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {

struct LevelFunnel {
  std::string level;  // the progression path without its status, e.g. "Episode1:level3"
  std::uint64_t started = 0;
  std::uint64_t completed = 0;
  std::uint64_t failed = 0;
};

// The ad events of one placement ("InterstitialPlacement", "RewardedPlacemnet", ...).
struct AdPlacementSummary {
  std::string placement;
  std::uint64_t requests = 0;
  std::uint64_t loads = 0;
  std::uint64_t shows = 0;
  std::uint64_t rewards = 0;
  std::uint64_t clicks = 0;
  std::map<std::string, std::uint64_t> failures;  // failed shows by no-ad reason
};

struct EventSummary {
  std::uint64_t events = 0;
  std::uint64_t malformed = 0;                  // lines that are not events of the log's format; skipped
  std::map<std::string, std::uint64_t> counts;  // by event name
  std::vector<LevelFunnel> levels;              // "level2" before "level10"
  std::vector<AdPlacementSummary> ads;          // by placement name
};

// Reads an event log (event_log.h). Blank lines are ignored.
EventSummary SummariseEvents(std::istream& in);

// Counts by frequency, then the funnel, then the ads by placement.
std::string FormatSummary(const EventSummary& summary);
nlohmann::ordered_json SummaryJson(const EventSummary& summary);

}  // namespace sdk
