/*
 * Turns an event log into counts per event, per level and per ad placement, and renders them as a
 * text report or as JSON. SummariseEvents reads the stream a line at a time, gathers levels and
 * placements in maps keyed by name, then moves them into vectors. A line either counts in full or
 * adds one to the malformed count, so the event total equals the sum of the counts by name.
 * FormatSummary and SummaryJson only read the finished summary and share ByFrequency for the order
 * of event names.
 */
#include "sdk/analytics/event_summary.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace sdk {
namespace {

using nlohmann::json;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digit runs compare by value, so "level9" sorts before "level10".
bool NaturalLess(std::string_view a, std::string_view b) {
  // i and j advance separately, because runs of equal value can differ in length: 07 against 7
  // moves i by two and j by one.
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const size_t iEnd = std::find_if_not(a.begin() + i, a.end(), IsDigit) - a.begin();
      const size_t jEnd = std::find_if_not(b.begin() + j, b.end(), IsDigit) - b.begin();
      std::string_view x = a.substr(i, iEnd - i);
      std::string_view y = b.substr(j, jEnd - j);
      // Leading zeros go first so that length can stand for size. A run of zeros only gives npos,
      // which min turns into the whole run, leaving an empty view that equals any other zero.
      x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
      y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
      // Without leading zeros the longer run is the larger number: 9 has one digit and 10 has two,
      // so level9 comes first. Nothing is converted to an integer, so long runs cannot overflow.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = iEnd;
      j = jEnd;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // At least one name is used up here, and the one with nothing left sorts first. When both end
  // together, as level07 and level7 do, plain text order decides, so that only identical names
  // compare as equal.
  return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

struct Progression {
  std::string level;
  std::string status;
};

// The level and status of a progression line; nothing when the line lacks them.
std::optional<Progression> ReadProgression(const json& line) {
  const auto status = line.find("status");
  const auto path = line.find("progression");
  if (status == line.end() || !status->is_string() || path == line.end() || !path->is_array() || path->empty()) {
    return std::nullopt;
  }
  Progression progression{"", status->get<std::string>()};
  if (progression.status != "Start" && progression.status != "Complete" && progression.status != "Fail") {
    return std::nullopt;
  }
  for (const auto& part : *path) {
    if (!part.is_string()) return std::nullopt;
    if (!progression.level.empty()) progression.level += ':';
    progression.level += part.get<std::string>();
  }
  return progression;
}

// Adds an ad line to its placement; false when the line lacks its action or placement.
bool CountAd(const json& line, std::map<std::string, AdPlacementSummary>& ads) {
  const auto action = line.find("action");
  const auto placement = line.find("placement");
  if (action == line.end() || !action->is_string() || placement == line.end() || !placement->is_string()) {
    return false;
  }
  // Looked up only after both checks, since operator[] creates the row. An action without a
  // counter below still leaves its placement in the report, with zeros if nothing else is counted.
  AdPlacementSummary& ad = ads[placement->get<std::string>()];
  ad.placement = placement->get<std::string>();
  const std::string name = action->get<std::string>();
  if (name == "Request") ++ad.requests;
  if (name == "Loaded") ++ad.loads;
  if (name == "Show") ++ad.shows;
  if (name == "RewardReceived") ++ad.rewards;
  if (name == "Clicked") ++ad.clicks;
  if (name == "FailedShow") {
    // A failed show with no readable reason shares the bucket of the reason named Unknown.
    const auto reason = line.find("noAdReason");
    ++ad.failures[reason != line.end() && reason->is_string() ? reason->get<std::string>() : "Unknown"];
  }
  return true;
}

std::string FailureText(const AdPlacementSummary& ad) {
  std::string text;
  for (const auto& [reason, count] : ad.failures) {
    if (!text.empty()) text += ", ";
    text += reason + " " + std::to_string(count);
  }
  return text.empty() ? "-" : text;
}

// The map hands over the pairs in name order and the stable sort keeps that order among equal
// counts: a 2, b 2, c 5 comes out as c, a, b.
std::vector<std::pair<std::string, std::uint64_t>> ByFrequency(const EventSummary& summary) {
  std::vector<std::pair<std::string, std::uint64_t>> sorted(summary.counts.begin(), summary.counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

}  // namespace

EventSummary SummariseEvents(std::istream& in) {
  EventSummary summary;
  std::map<std::string, LevelFunnel> levels;
  std::map<std::string, AdPlacementSummary> ads;
  std::string text;
  while (std::getline(in, text)) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // falls to the malformed branch.
    const json line = json::parse(text, nullptr, false);
    // The order of these tests matters: operator[] on a const object requires the key to be there,
    // so contains comes first.
    const bool named = line.is_object() && line.contains("kind") && line["kind"].is_string() &&
                       line.contains("event") && line["event"].is_string();
    if (!named) {
      ++summary.malformed;
      continue;
    }
    if (line["kind"] == "progression") {
      const auto progression = ReadProgression(line);
      if (!progression) {
        ++summary.malformed;
        continue;
      }
      LevelFunnel& funnel = levels[progression->level];
      funnel.level = progression->level;
      if (progression->status == "Start") ++funnel.started;
      if (progression->status == "Complete") ++funnel.completed;
      if (progression->status == "Fail") ++funnel.failed;
    }
    if (line["kind"] == "ad" && !CountAd(line, ads)) {
      ++summary.malformed;
      continue;
    }
    ++summary.events;
    ++summary.counts[line["event"].get<std::string>()];
  }
  for (auto& [level, funnel] : levels) summary.levels.push_back(std::move(funnel));
  for (auto& [placement, ad] : ads) summary.ads.push_back(std::move(ad));
  // The map ordered the levels by plain text, with level10 before level2, so they are sorted
  // again. Ads keep the map's order.
  std::sort(summary.levels.begin(), summary.levels.end(),
            [](const LevelFunnel& a, const LevelFunnel& b) { return NaturalLess(a.level, b.level); });
  return summary;
}

std::string FormatSummary(const EventSummary& summary) {
  std::ostringstream out;
  out << summary.events << (summary.events == 1 ? " event" : " events") << ", " << summary.malformed
      << (summary.malformed == 1 ? " malformed line" : " malformed lines") << " skipped\n";

  out << "\nEvents\n";
  out << std::setw(8) << "count"
      << "  name\n";
  for (const auto& [name, count] : ByFrequency(summary)) out << std::setw(8) << count << "  " << name << '\n';

  out << "\nLevel funnel\n";
  // The column is as wide as its longest name but no narrower than its heading: Episode1:level3
  // gives 15.
  size_t width = std::string_view("level").size();
  for (const LevelFunnel& funnel : summary.levels) width = std::max(width, funnel.level.size());
  out << std::left << std::setw(static_cast<int>(width)) << "level" << std::right << std::setw(10) << "started"
      << std::setw(11) << "completed" << std::setw(8) << "failed" << '\n';
  for (const LevelFunnel& funnel : summary.levels) {
    out << std::left << std::setw(static_cast<int>(width)) << funnel.level << std::right << std::setw(10)
        << funnel.started << std::setw(11) << funnel.completed << std::setw(8) << funnel.failed << '\n';
  }

  out << "\nAds\n";
  size_t placementWidth = std::string_view("placement").size();
  for (const AdPlacementSummary& ad : summary.ads) placementWidth = std::max(placementWidth, ad.placement.size());
  out << std::left << std::setw(static_cast<int>(placementWidth)) << "placement" << std::right << std::setw(10)
      << "requests" << std::setw(7) << "loads" << std::setw(7) << "shows" << std::setw(9) << "rewards" << std::setw(8)
      << "clicks"
      << "  failures by reason\n";
  for (const AdPlacementSummary& ad : summary.ads) {
    out << std::left << std::setw(static_cast<int>(placementWidth)) << ad.placement << std::right << std::setw(10)
        << ad.requests << std::setw(7) << ad.loads << std::setw(7) << ad.shows << std::setw(9) << ad.rewards
        << std::setw(8) << ad.clicks << "  " << FailureText(ad) << '\n';
  }
  return out.str();
}

nlohmann::ordered_json SummaryJson(const EventSummary& summary) {
  // Made an object explicitly so that a log without events gives an empty object and not null.
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  // ordered_json keeps insertion order, so the most frequent events stay first; a plain json
  // object would sort the keys by name.
  for (const auto& [name, count] : ByFrequency(summary)) counts[name] = count;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelFunnel& funnel : summary.levels) {
    levels.push_back({{"level", funnel.level},
                      {"started", funnel.started},
                      {"completed", funnel.completed},
                      {"failed", funnel.failed}});
  }
  nlohmann::ordered_json ads = nlohmann::ordered_json::array();
  for (const AdPlacementSummary& ad : summary.ads) {
    nlohmann::ordered_json failures = nlohmann::ordered_json::object();
    for (const auto& [reason, count] : ad.failures) failures[reason] = count;
    ads.push_back({{"placement", ad.placement},
                   {"requests", ad.requests},
                   {"loads", ad.loads},
                   {"shows", ad.shows},
                   {"rewards", ad.rewards},
                   {"clicks", ad.clicks},
                   {"failures", failures}});
  }
  return {{"events", summary.events},
          {"malformed", summary.malformed},
          {"counts", counts},
          {"levels", levels},
          {"ads", ads}};
}

}  // namespace sdk
