// `slide_racer survey`: races a range of levels with fixed seeds and reports, per race, how many shortcuts
// the computer drivers tried, where those flights came down, and whether the player's car was beaten.
// A single level is raced in this process; a range runs each level in a child slide_racer, --jobs at a
// time, because a race leaves process-wide state behind. Every race starts from a fresh player in a
// folder of its own, so a level's row does not depend on the others or on the stored progress.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/autopilot.h"
#include "app/commands.h"
#include "app/race_runner.h"
#include "app/scratch_dir.h"
#include "app/shortcut_watch.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/save/player_pref.h"
#include "scenes/game_content.h"
#include "sdk/analytics/analytics_service.h"

namespace app {
namespace {

// Both bounds are inclusive and count as the player does, from 1.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 100;

// The defaults here are also the ones the help text shows. Levels and autopilot stay text until
// RunSurvey parses them, and ChildCommand hands the autopilot text on as it was given.
struct SurveyOptions {
  uint32_t seed = 1;
  std::string levels = "1-100";
  std::string autopilot = "idle";
  float maxRaceSeconds = 600.f;
  int jobs = 1;
  bool json = false;
};

// Inclusive at both ends. A single level has first equal to last, which is how RunSurvey decides
// to race in this process.
struct LevelRange {
  int first = 0;
  int last = 0;
};

// One row of the survey. While ran is false only the level number means anything, so readers test
// ran before they use the race or the shortcuts.
struct LevelSurvey {
  int level = 0;
  bool ran = false;  // false when the child racing it failed
  RaceResult race;
  ShortcutTally shortcuts;
  // The player did not win: not completed, or completed behind a computer car.
  bool beaten() const { return race.outcome != "completed" || race.position.value_or(0) != 1; }
};

// The row of a level without a result. It keeps the level number so that the table can name the
// failed level.
LevelSurvey NotRun(int level) {
  LevelSurvey survey;
  survey.level = level;
  return survey;
}

std::optional<int> ParseLevel(std::string_view text) {
  int level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The whole text must be one number: "12x" stops at the x and is refused, as are the empty text,
  // a number too big for int, 0 and 101.
  if (error != std::errc{} || end != text.data() + text.size() || level < kFirstLevel || level > kLastLevel) {
    return std::nullopt;
  }
  return level;
}

// "N" or "A-B".
std::optional<LevelRange> ParseLevels(std::string_view text) {
  // Without a dash, substr(0, npos) is the whole text and last copies first, so "7" becomes 7 to
  // 7. With one, each half must pass ParseLevel: "5-" fails on its empty half and "3-9-12" on the
  // second dash. "9-3" parses but is refused as a reversed range.
  const size_t dash = text.find('-');
  const std::optional<int> first = ParseLevel(text.substr(0, dash));
  const std::optional<int> last = dash == std::string_view::npos ? first : ParseLevel(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return LevelRange{*first, *last};
}

// Races one level in this process, with settings and analytics kept in a scratch folder. It
// returns a row with ran still false when the content has errors or there is no scratch folder.
LevelSurvey RaceHere(int level, const SurveyOptions& options, AutopilotMode mode, const CommandContext& context) {
  LevelSurvey survey = NotRun(level);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  // Declared ahead of the race so that the folder stays in scope until the settings stored in it
  // have been closed.
  const ScratchDir dir;
  // The content check stands first in the condition, so its errors are reported even when the
  // scratch folder is missing too.
  if (!ReportContentErrors(content, "survey") || dir.path().empty()) return survey;
  // The race's analytics events go to the scratch folder, not to the player's event log.
  sdk::AnalyticsService::Shared().Configure({.dataDir = dir.path(), .remoteConfig = context.remoteConfig});
  engine::PlayerPrefs::Open(dir.path());
  // The stored level counts from 0: surveying level 7 stores 6. This has to follow Open, so that
  // it lands in the fresh player's settings, and precede Race.
  game::PlayerPref::SetLevelNumber(level - 1);
  ShortcutWatch watch;
  RaceOptions race;
  race.seed = options.seed;
  race.maxRaceSeconds = options.maxRaceSeconds;
  race.reportProgress = false;
  // The watch sees the scene through this callback and builds up its tally during the race, so the
  // tally is read only after Race returns.
  survey.race = Race(content, race, mode, [&watch](engine::Scene& scene) { watch.Observe(scene); });
  engine::PlayerPrefs::Close();
  survey.shortcuts = watch.tally();
  survey.ran = true;
  return survey;
}

// The row format that FromJson reads back in the parent process, so a key renamed here must be
// renamed there as well. The beaten and airborne values are there for other readers; FromJson
// skips them, since LevelSurvey and ShortcutTally work them out again from the other fields.
nlohmann::ordered_json ToJson(const LevelSurvey& survey) {
  const ShortcutTally& s = survey.shortcuts;
  const RaceResult& r = survey.race;
  return {{"level", survey.level},
          {"outcome", r.outcome},
          {"position", r.position ? nlohmann::ordered_json(*r.position) : nlohmann::ordered_json(nullptr)},
          {"cars", r.cars},
          {"raceSeconds", r.raceSeconds},
          {"reward", r.reward},
          {"beaten", survey.beaten()},
          {"attempts", s.attempts},
          {"flights", s.flights},
          {"landedOnSlide", s.slide},
          {"pool", s.pool},
          {"water", s.water},
          {"ground", s.ground},
          {"airborne", s.airborne()},
          {"poseHash", HashText(r.poseHash)}};
}

// Rebuilds a child's row. A missing key, a value of the wrong type and a hash that is not a number
// all throw, and the single catch turns each into an empty result, so a half-filled row never gets
// out.
std::optional<LevelSurvey> FromJson(const nlohmann::json& row) {
  if (!row.is_object()) return std::nullopt;
  LevelSurvey survey;
  // The row has no key for this: PrintJson writes only the levels that ran.
  survey.ran = true;
  try {
    survey.level = row.at("level");
    survey.race.level = survey.level;
    survey.race.outcome = row.at("outcome");
    // A null position leaves the optional empty, the reverse of what ToJson does.
    if (!row.at("position").is_null()) survey.race.position = row.at("position").get<int>();
    survey.race.cars = row.at("cars");
    survey.race.raceSeconds = row.at("raceSeconds");
    survey.race.reward = row.at("reward");
    // The hash travels as text and is read in base 16.
    survey.race.poseHash = std::stoull(row.at("poseHash").get<std::string>(), nullptr, 16);
    survey.shortcuts = {.attempts = row.at("attempts"),
                        .flights = row.at("flights"),
                        .slide = row.at("landedOnSlide"),
                        .pool = row.at("pool"),
                        .water = row.at("water"),
                        .ground = row.at("ground")};
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return survey;
}

// Quotes a text for the POSIX shell that popen starts. Nothing is special inside single quotes
// except the quote itself, so each one closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The same survey, of one level, by a fresh slide_racer that prints its JSON document.
std::string ChildCommand(int level, const SurveyOptions& options, const CommandContext& context) {
  std::error_code ec;
  // On Linux this link names the running executable, so the children are the same program whatever
  // the search path or current folder. If it cannot be read, the name is empty, the shell fails to
  // run it and Collect reports the level as failed.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The content and remote config options belong to the main command and so come before the word
  // survey. The single level makes the child race in its own process instead of starting more
  // children, and --json is passed whatever format the parent prints, because Collect parses it.
  return Quoted(self.string()) + " --content-dir " + Quoted(context.contentDir) + " --remote-config " +
         Quoted(context.remoteConfig) + " survey --levels " + std::to_string(level) + " --seed " +
         std::to_string(options.seed) + " --autopilot " + Quoted(options.autopilot) + " --max-race-seconds " +
         std::to_string(options.maxRaceSeconds) + " --json";
}

// Reads a child's output to its end and only then waits for it to exit. The other way round, a
// child with more output than the pipe holds would block on writing while the parent blocked on
// waiting.
LevelSurvey Collect(int level, FILE* child) {
  std::string out;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, child)) out.append(buffer, read);
  const int status = pclose(child);
  // With exceptions turned off, broken or empty output gives a discarded value, which is not an
  // object and so fails the test below.
  const nlohmann::json document = nlohmann::json::parse(out, nullptr, false);
  // A child whose race did not run exits with 1 and prints an empty levels array, so both the
  // status and the single row are required.
  if (status == 0 && document.is_object() && document.contains("levels") && document["levels"].size() == 1) {
    if (std::optional<LevelSurvey> survey = FromJson(document["levels"][0])) return *survey;
  }
  std::fprintf(stderr, "survey: the race of level %d failed\n", level);
  return NotRun(level);
}

// Runs one child per level, at most options.jobs at a time, and returns one row per level in level
// order. A popen child starts at once and runs alongside the others. With 2 jobs and levels 1-3,
// levels 1 and 2 start, level 1 is collected, level 3 starts, then 2 and 3 are collected.
std::vector<LevelSurvey> RaceInChildren(const LevelRange& range, const SurveyOptions& options,
                                        const CommandContext& context) {
  std::vector<LevelSurvey> surveys;
  std::deque<std::pair<int, FILE*>> running;
  // Waits for the child started first, even if a later one is already done; that one's output is
  // read when its turn comes.
  const auto collectOldest = [&] {
    surveys.push_back(Collect(running.front().first, running.front().second));
    running.pop_front();
  };
  for (int level = range.first; level <= range.last; ++level) {
    // Frees one slot before the next start. The number of jobs must be at least 1, as RunSurvey
    // checks: with 0 this would take the front of an empty queue.
    if (static_cast<int>(running.size()) == options.jobs) collectOldest();
    FILE* child = popen(ChildCommand(level, options, context).c_str(), "r");
    if (child) {
      running.emplace_back(level, child);
    } else {
      // This row goes in at once, ahead of older levels that are still racing, which is why the
      // rows are sorted at the end.
      surveys.push_back(NotRun(level));
    }
  }
  while (!running.empty()) collectOldest();
  std::sort(surveys.begin(), surveys.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
  return surveys;
}

// Takes its list by value because it sorts it. An even count gives the mean of the middle two, so
// 2, 4, 8, 10 gives 6; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) * 0.5;
}

// Sums and medians over the levels that ran. The median position is optional because it may be
// that no race gave a position.
struct Totals {
  int races = 0;
  int beaten = 0;
  ShortcutTally shortcuts;
  double medianAttempts = 0.0;
  double medianRaceSeconds = 0.0;
  std::optional<double> medianPosition;
};

Totals Sum(const std::vector<LevelSurvey>& surveys) {
  Totals totals;
  std::vector<double> attempts, seconds, positions;
  for (const LevelSurvey& survey : surveys) {
    if (!survey.ran) continue;
    ++totals.races;
    // A bool adds as 0 or 1.
    totals.beaten += survey.beaten();
    ShortcutTally& sum = totals.shortcuts;
    const ShortcutTally& one = survey.shortcuts;
    sum.attempts += one.attempts;
    sum.flights += one.flights;
    sum.slide += one.slide;
    sum.pool += one.pool;
    sum.water += one.water;
    sum.ground += one.ground;
    attempts.push_back(one.attempts);
    seconds.push_back(survey.race.raceSeconds);
    // Races without a position are left out, so this median can rest on fewer races than the other
    // two.
    if (survey.race.position) positions.push_back(*survey.race.position);
  }
  totals.medianAttempts = Median(attempts);
  totals.medianRaceSeconds = Median(seconds);
  // Median would return 0 for an empty list, which would read as a place.
  if (!positions.empty()) totals.medianPosition = Median(positions);
  return totals;
}

// A fraction from 0 to 1 that the table multiplies by 100: 3 of 12 is 0.25, shown as 25 %. With
// nothing to divide by, it is 0.
double Share(int part, int whole) { return whole ? static_cast<double>(part) / whole : 0.0; }

// Prints the whole survey as one line. Collect parses all of a child's standard output as this
// document, so with --json nothing else may be printed there; messages go to standard error.
void PrintJson(const std::vector<LevelSurvey>& surveys, const Totals& totals, const SurveyOptions& options) {
  nlohmann::ordered_json document;
  document["seed"] = options.seed;
  document["autopilot"] = options.autopilot;
  document["levels"] = nlohmann::ordered_json::array();
  for (const LevelSurvey& survey : surveys) {
    // Failed levels are left out here, so the number of rows equals the races total.
    if (survey.ran) document["levels"].push_back(ToJson(survey));
  }
  const ShortcutTally& s = totals.shortcuts;
  document["totals"] = {{"races", totals.races},
                        {"attempts", s.attempts},
                        {"flights", s.flights},
                        {"landedOnSlide", s.slide},
                        {"pool", s.pool},
                        {"water", s.water},
                        {"ground", s.ground},
                        {"airborne", s.airborne()},
                        {"landedOnSlideShare", Share(s.slide, s.flights)},
                        {"beaten", totals.beaten},
                        {"beatenShare", Share(totals.beaten, totals.races)},
                        {"medianAttempts", totals.medianAttempts},
                        {"medianRaceSeconds", totals.medianRaceSeconds},
                        {"medianPosition", totals.medianPosition ? nlohmann::ordered_json(*totals.medianPosition)
                                                                 : nlohmann::ordered_json(nullptr)}};
  std::printf("%s\n", document.dump().c_str());
}

// The widths in the row format follow the header's columns, so change the two together. Unlike the
// JSON form, the table keeps a line for a failed level.
void PrintTable(const std::vector<LevelSurvey>& surveys, const Totals& totals, const SurveyOptions& options) {
  std::printf("level  outcome     place  cars  race s  tries  flew  slide  pool  water  ground  air  beaten\n");
  for (const LevelSurvey& survey : surveys) {
    if (!survey.ran) {
      std::printf("%5d  failed\n", survey.level);
      continue;
    }
    const RaceResult& r = survey.race;
    const ShortcutTally& s = survey.shortcuts;
    const std::string place = r.position ? std::to_string(*r.position) : "-";
    std::printf("%5d  %-10s  %5s  %4d  %6.1f  %5d  %4d  %5d  %4d  %5d  %6d  %3d  %s\n", survey.level, r.outcome.c_str(),
                place.c_str(), r.cars, r.raceSeconds, s.attempts, s.flights, s.slide, s.pool, s.water, s.ground,
                s.airborne(), survey.beaten() ? "yes" : "no");
  }
  const ShortcutTally& s = totals.shortcuts;
  std::printf("%d races, seed %u, autopilot %s\n", totals.races, options.seed, options.autopilot.c_str());
  std::printf("  shortcut tries: %d (median %.1f a race), %d flights\n", s.attempts, totals.medianAttempts, s.flights);
  std::printf("  flights back on the slide: %d (%.0f %%); pool %d, water %d, ground %d, still in the air %d\n", s.slide,
              100.0 * Share(s.slide, s.flights), s.pool, s.water, s.ground, s.airborne());
  // The dash stays when no race gave a position.
  char place[16] = "-";
  if (totals.medianPosition) std::snprintf(place, sizeof place, "%.1f", *totals.medianPosition);
  std::printf("  player beaten: %d of %d races (%.0f %%); median race %.1f s, median place %s\n", totals.beaten,
              totals.races, 100.0 * Share(totals.beaten, totals.races), totals.medianRaceSeconds, place);
}

// Checks the options before anything is raced. It returns 2 for a bad option, 1 when some level
// did not run and 0 otherwise; a beaten player is a result, not a failure.
int RunSurvey(const SurveyOptions& options, const CommandContext& context) {
  const std::optional<LevelRange> range = ParseLevels(options.levels);
  if (!range) {
    std::fprintf(stderr, "survey: --levels must be N or A-B within %d-%d, not \"%s\"\n", kFirstLevel, kLastLevel,
                 options.levels.c_str());
    return 2;
  }
  const std::optional<AutopilotMode> mode = ParseAutopilotMode(options.autopilot);
  if (!mode) {
    std::fprintf(stderr, "survey: --autopilot must be idle, weave, fly or crash, not \"%s\"\n",
                 options.autopilot.c_str());
    return 2;
  }
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (!(options.maxRaceSeconds > 0.f) || options.jobs < 1) {
    std::fprintf(stderr, "survey: --max-race-seconds and --jobs must be more than 0\n");
    return 2;
  }
  engine::EngineLog::SetQuiet(true);
  const std::vector<LevelSurvey> surveys =
      range->first == range->last ? std::vector<LevelSurvey>{RaceHere(range->first, options, *mode, context)}
                                  : RaceInChildren(*range, options, context);
  const Totals totals = Sum(surveys);
  if (options.json) {
    PrintJson(surveys, totals, options);
  } else {
    PrintTable(surveys, totals, options);
  }
  return totals.races == static_cast<int>(surveys.size()) ? 0 : 1;
}

}  // namespace

void AddSurveyCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand(
      "survey", "Race a range of levels and count the computer drivers' shortcuts and the player's defeats");
  // Lets the main command's options, such as --content-dir, also be given after the word survey.
  command->fallthrough();
  // Parsing writes into these options and the callback reads them after this function has
  // returned, so the callback shares their ownership. The context is held by reference and must
  // outlive the parse.
  auto options = std::make_shared<SurveyOptions>();
  command->add_option("--seed", options->seed, "Seed of every race's random stream")
      ->check(WholeNumber)
      ->capture_default_str();
  command->add_option("--levels", options->levels, "Level or range of levels, as the player numbers them")
      ->capture_default_str();
  command->add_option("--autopilot", options->autopilot, "idle, weave, fly or crash")->capture_default_str();
  command->add_option("--max-race-seconds", options->maxRaceSeconds, "Game time after which a race is unfinished")
      ->capture_default_str();
  command->add_option("--jobs", options->jobs, "Races run at the same time, each in its own process")
      ->capture_default_str();
  command->add_flag("--json", options->json, "Print one JSON document");
  command->callback([&context, options] { context.exitCode = RunSurvey(*options, context); });
}

}  // namespace app
