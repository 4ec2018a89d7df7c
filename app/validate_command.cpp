// `slide_racer validate`: reads every content file, checks them against each other and builds every level
// the way a race does, then prints a summary; a line per problem and exit 1 when anything is wrong.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/headless_level.h"
#include "engine/content/json_reader.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "game/track/ai_data_json.h"
#include "game/track/levels_data_json.h"
#include "game/track/module_catalogue_json.h"
#include "game/track/path_optimizer.h"
#include "game/track/premade_levels_json.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"
#include "sdk/ads/ads_config.h"
#include "sdk/analytics/remote_config.h"

namespace app {
namespace {

// The message in CheckLevel spells this limit out as "more than 3"; change both together.
constexpr int kFewestPathPoints = 4;
// A path whose last point was thinned away still ends within the thinning distance of the joint.
constexpr float kFinishTolerance = 0.01f;

// Smallest, median and largest of what was added.
class Spread {
 public:
  void Add(float value) { values_.push_back(value); }
  // To be asked before low, high, median or Describe, which need at least one value: the smallest
  // element of an empty list cannot be read.
  bool empty() const { return values_.empty(); }
  float low() const { return *std::min_element(values_.begin(), values_.end()); }
  float high() const { return *std::max_element(values_.begin(), values_.end()); }
  // Sorts a copy, so the stored values keep their order. An even count gives the mean of the
  // middle two: 10, 20, 40, 50 gives 30.
  float median() const {
    std::vector<float> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const size_t mid = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) * 0.5f;
  }
  // Rounds to whole numbers: 120, 180 and 300 with "units" give "120 to 300 units (median 180)".
  std::string Describe(const char* unit) const {
    char text[128];
    std::snprintf(text, sizeof text, "%.0f to %.0f %s (median %.0f)", low(), high(), unit, median());
    return text;
  }

 private:
  std::vector<float> values_;
};

// Problems of a level name it as the catalogue does, with the number the player sees.
std::string LevelLabel(int levelNumber) {
  // The index counts from 0 and the player's number from 1, so 4 gives "Levels[4] (level 5)".
  return std::string(game::kLevelsDataFile) + ": Levels[" + std::to_string(levelNumber) + "] (level " +
         std::to_string(levelNumber + 1) + ")";
}

// Compares the scene's name with the list of gameplay scenes, so a scene added to that list is
// accepted here without a change.
bool IsGameplayScene(game::SceneName scene) {
  const auto& names = scenes::kGameplaySceneNames;
  return std::find(names.begin(), names.end(), game::ToString(scene)) != names.end();
}

void CheckRemoteConfig(const std::filesystem::path& dir, std::vector<std::string>& problems,
                       std::vector<std::string>& summary) {
  // Load returns no reason when it fails, so the engine's log is captured to supply one. The
  // capture has to begin before Load; the last line logged becomes the problem's text.
  engine::LogCapture log(engine::LogCapture::Channel::Engine);
  const std::optional<sdk::RemoteConfig> config = sdk::RemoteConfig::Load(dir / "remote_config.json");
  if (!config) {
    problems.push_back("content/remote_config.json: " + (log.lines().empty() ? "cannot be read" : log.lines().back()));
    return;
  }
  summary.push_back("content/remote_config.json: " + std::to_string(config->values.size()) + " values");
}

// The ads network's settings: the content's own file, then the one --ads-config names when it is another.
void CheckAdsConfig(const std::filesystem::path& dir, const std::string& given, std::vector<std::string>& problems,
                    std::vector<std::string>& summary) {
  std::vector<std::pair<std::filesystem::path, std::string>> files{{dir / "ads.json", "content/ads.json"}};
  std::error_code ec;
  // Compares the files themselves, not their spelling, so a relative path or a link to the
  // content's own file is not checked twice. When the comparison fails, for example because a file
  // is missing, the answer is false and the given file is still loaded, which lets its errors be
  // reported.
  if (!given.empty() && !std::filesystem::equivalent(given, dir / "ads.json", ec)) files.emplace_back(given, given);
  for (const auto& [file, shownAs] : files) {
    std::vector<engine::ContentError> errors;
    const sdk::AdsConfig config = sdk::AdsConfig::Load(file, errors, shownAs);
    for (const engine::ContentError& error : errors) problems.push_back(error.ToString());
    // A file with errors gets its problem lines but no summary line.
    if (!errors.empty()) continue;
    summary.push_back(shownAs + ": " + std::to_string(config.adapters.size()) + " mediation adapters, network " +
                      (config.networkReachable ? "reachable" : "unreachable") + ", consent " +
                      std::string(sdk::Name(config.consent.status)));
  }
}

// What CheckLevel adds up over the levels. Premade and generated lengths are kept apart because
// the summary reports them on separate lines; modules are counted for generated levels only.
struct LevelTotals {
  int built = 0;
  Spread premadeLength, generatedLength, points, modules;
};

// Builds level n, counted from 0, and adds a line for each problem it finds. Only a scene without
// a slide builder or a level without a path ends the check early; after any other problem it goes
// on, so one run shows as much as possible, and the level still counts as built.
void CheckLevel(const scenes::GameContent& content, int n, LevelTotals& totals, std::vector<std::string>& problems) {
  const game::LevelsData::Level& entry = content.levels->Levels[static_cast<size_t>(n)];
  const std::string label = LevelLabel(n);
  if (!IsGameplayScene(entry.sceneName)) {
    problems.push_back(label + ": names scene " + std::string(game::ToString(entry.sceneName)) +
                       ", which has no slide builder");
    return;
  }
  // Only the levels below kPremadeLevelCount come from a template. A missing one does not end the
  // check, so the build below can add its own errors.
  if (n < game::LevelsData::kPremadeLevelCount &&
      !engine::Resources::Load(std::string(game::PremadeLevels::kFolder) + entry.levelName)) {
    problems.push_back(label + ": no premade template \"Levels/" + entry.levelName + "\"");
  }
  const HeadlessLevel level(content, n);
  for (const std::string& error : level.errors()) problems.push_back(label + ": " + error);
  if (!level.ready()) {
    problems.push_back(label + ": no race path was built");
    return;
  }
  const std::vector<engine::Vector3>& path = level.path();
  if (static_cast<int>(path.size()) < kFewestPathPoints) {
    problems.push_back(label + ": the race path has " + std::to_string(path.size()) + " points, needs more than 3");
  }
  const game::TobogganModule* finish = level.finish();
  const float reach = game::PathOptimizer{}.thresholdDistance + kFinishTolerance;
  // The finish is tested for null first, because the distance is measured from its end link.
  if (!finish || engine::Vector::Distance(finish->endLink->transform().position(), path.back()) > reach) {
    problems.push_back(label + ": the race path does not end at a finish anchor");
  }
  if (std::none_of(level.spawns().begin(), level.spawns().end(), [](const SpawnPoint& s) { return s.player; })) {
    problems.push_back(label + ": no player car was placed");
  }
  // The module count includes the start module and has to equal the number of records: 12 records
  // go with 12 modules, which the summary then counts as 11 slide modules.
  if (!level.premade() && level.modules().size() != entry.trackData.size()) {
    problems.push_back(label + ": " + std::to_string(entry.trackData.size()) + " records built " +
                       std::to_string(level.modules().size()) + " modules with the start module");
  }
  ++totals.built;
  totals.points.Add(static_cast<float>(path.size()));
  if (level.premade()) {
    totals.premadeLength.Add(level.pathLength());
  } else {
    totals.generatedLength.Add(level.pathLength());
    // Takes the start module off again, so the summary speaks of slide modules only.
    totals.modules.Add(static_cast<float>(level.modules().size()) - 1.f);
  }
}

// `adsConfig` is the --ads-config file when one was given, else empty.
int Validate(const std::filesystem::path& dir, const std::string& adsConfig) {
  engine::EngineLog::SetQuiet(true);
  // Both lists are filled along the way and printed at the end, the summary first. Only the
  // problems decide the exit code.
  std::vector<std::string> problems;
  std::vector<std::string> summary;

  const scenes::GameContent content = scenes::GameContent::Load(dir);
  for (const engine::ContentError& error : content.errors) problems.push_back(error.ToString());
  // This check reports through a reader of its own, whose errors are then added to the same list
  // as the loading errors.
  engine::JsonReader completeness{std::string(game::kLevelsDataFile)};
  game::ValidateLevelsComplete(*content.levels, completeness);
  for (const engine::ContentError& error : completeness.errors()) problems.push_back(error.ToString());
  CheckRemoteConfig(dir, problems, summary);
  CheckAdsConfig(dir, adsConfig, problems, summary);

  const int levelCount = static_cast<int>(content.levels->Levels.size());
  // A catalogue shorter than kPremadeLevelCount counts as wholly premade, which keeps the
  // generated number below at 0 instead of negative.
  const int premadeCount = std::min(levelCount, game::LevelsData::kPremadeLevelCount);
  summary.push_back(std::string(game::kModuleCatalogueFile) + ": " + std::to_string(content.templates.types().size()) +
                    " module kinds, the start module, " + std::to_string(content.templates.endPoints().size()) +
                    " finish anchors");
  summary.push_back(std::string(game::kPremadeLevelsFile) + ": " + std::to_string(content.premade.levels.size()) +
                    " premade levels");
  summary.push_back(std::string(game::kLevelsDataFile) + ": " + std::to_string(levelCount) + " levels (" +
                    std::to_string(premadeCount) + " premade, " + std::to_string(levelCount - premadeCount) +
                    " generated)");
  // The number of cars in each roster level; with no levels the spread is left out, since it
  // cannot describe an empty list.
  Spread cars;
  for (const game::AIData::Level& level : content.roster->Levels) cars.Add(static_cast<float>(level.Carsdata.size()));
  summary.push_back(std::string(game::kAIDataFile) + ": " + std::to_string(content.roster->Levels.size()) + " levels" +
                    (cars.empty() ? "" : ", " + cars.Describe("cars")));
  // The first entry of the earnable wings is not counted. Subtracting at most the list's own size
  // keeps the unsigned result from wrapping: 0 and 1 entries both give 0, 5 give 4.
  summary.push_back(
      std::string(game::kShopFile) + ": " + std::to_string(content.shop->cars.size()) + " cars, " +
      std::to_string(content.shop->looks.size()) + " add-ons, " +
      std::to_string(content.shop->earnableWings.size() - std::min<size_t>(content.shop->earnableWings.size(), 1)) +
      " wings to earn");
  // An achievement holds several tiers, so the total is summed over the achievements.
  size_t tiers = 0;
  for (const game::AchievementObject& achievement : content.progression->achievements)
    tiers += achievement.Achievements.size();
  summary.push_back(std::string(game::kAchievementsFile) + ": " +
                    std::to_string(content.progression->achievements.size()) + " achievements, " +
                    std::to_string(tiers) + " tiers");
  summary.push_back(std::string(game::kMissionsFile) + ": " + std::to_string(content.progression->missionSets.size()) +
                    " daily mission sets");

  LevelTotals totals;
  for (int n = 0; n < levelCount; ++n) CheckLevel(content, n, totals, problems);
  // Levels that ended their check early are missing from the first number. The point spread is
  // left out when no level was built.
  summary.push_back("levels built: " + std::to_string(totals.built) + " of " + std::to_string(levelCount) +
                    (totals.points.empty() ? "" : ", race paths of " + totals.points.Describe("points")));
  // Either kind of level may be absent, so each spread is tested before it is described.
  if (!totals.premadeLength.empty()) {
    summary.push_back("  premade race paths: " + totals.premadeLength.Describe("units"));
  }
  if (!totals.generatedLength.empty()) {
    summary.push_back("  generated race paths: " + totals.generatedLength.Describe("units") + ", " +
                      totals.modules.Describe("slide modules"));
  }

  for (const std::string& text : summary) std::printf("%s\n", text.c_str());
  for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
  if (problems.empty()) {
    std::printf("validate: all content is sound\n");
    return 0;
  }
  std::printf("validate: %zu problems\n", problems.size());
  return 1;
}

}  // namespace

void AddValidateCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("validate", "Check every content file and build every level");
  // Shared with the callback because parsing fills the text and the callback reads it after this
  // function has returned.
  auto dir = std::make_shared<std::string>();
  command->add_option("--content", *dir, "Folder of the content files (the same as --content-dir)")
      ->check(CLI::ExistingDirectory);
  command->callback([&context, dir] {
    // Unless given, --ads-config reads the content folder's own file, which is checked anyway.
    const bool adsConfigGiven = context.adsConfig != context.contentDir + "/ads.json";
    // A folder given with --content wins over the main command's. The test above compares text
    // only; if the same file is spelled another way it counts as given, and CheckAdsConfig then
    // recognises it as the content's own file.
    context.exitCode = Validate(dir->empty() ? context.contentDir : *dir, adsConfigGiven ? context.adsConfig : "");
  });
}

}  // namespace app
