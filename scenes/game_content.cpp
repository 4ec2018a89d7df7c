/*
 * Turns the JSON content files of one directory into a GameContent and registers the templates
 * made from it. Load reads each file through a reader of its own, checks the files against each
 * other, gathers the readers' problems into one list and then registers. The order matters:
 * premade levels are read against the modules, the cross-checks add to the readers' problems, and
 * the premade templates use the module and car templates. A problem does not stop the load;
 * registration goes on with the values that were read.
 */
#include "scenes/game_content.h"

#include <algorithm>
#include <string>

#include "game/common/game_layers.h"
#include "game/garage/car_model.h"
#include "game/garage/shop_data_json.h"
#include "game/track/ai_data_json.h"
#include "game/track/level_data.h"
#include "game/track/levels_data_json.h"
#include "game/track/module_catalogue_json.h"
#include "game/track/premade_levels_json.h"
#include "game/vehicle/car_tuning_json.h"
#include "scenes/progression_managers.h"

namespace scenes {
namespace {

// Drops the folder from the name shown in messages and keeps the file name: with dir "/data",
// "content/a.json" becomes "/data/a.json".
std::filesystem::path FileIn(const std::filesystem::path& dir, std::string_view shownName) {
  return dir / std::filesystem::path(shownName).filename();
}

void Collect(const engine::JsonReader& reader, std::vector<engine::ContentError>& errors) {
  errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
}

// Entries below the premade threshold load the template named after them.
void CheckPremadeNames(const game::LevelsData& levels, const game::PremadeLevels& premade,
                       engine::JsonReader& levelsReader) {
  // The smaller of the two counts, so a catalogue shorter than the premade threshold is checked to
  // its end and not past it.
  const int premadeCount = std::min(static_cast<int>(levels.Levels.size()), game::LevelsData::kPremadeLevelCount);
  for (int i = 0; i < premadeCount; ++i) {
    const std::string& name = levels.Levels[static_cast<size_t>(i)].levelName;
    const bool known = std::any_of(premade.levels.begin(), premade.levels.end(),
                                   [&name](const game::PremadeLevel& level) { return level.name == name; });
    // Reported against the levels file, since its entry holds the name that matches nothing.
    if (!known) {
      levelsReader.Report("Levels[" + std::to_string(i) + "].levelName",
                          "no premade level \"" + name + "\" in " + std::string(game::kPremadeLevelsFile));
    }
  }
}

// Premade levels carry their LevelData, so they build their path and place their cars when they arrive.
void RegisterPremadeLevelTemplates(const game::PremadeLevels& premade, const game::ModuleTemplates& templates,
                                   const game::LevelDataSetup& setup) {
  for (const game::PremadeLevel& level : premade.levels) {
    // The factory captures its own copies of the level, templates and setup, because it may run
    // long after this loop and its references are gone.
    engine::Resources::Register(std::string(game::PremadeLevels::kFolder) + level.name,
                                {level.name, [level, templates, setup](engine::Scene& scene) -> engine::GameObject& {
                                   const game::BuiltLevel built = game::BuildPremadeLevel(scene, level, templates);
                                   // Has to follow the build, which supplies both the root that
                                   // carries the data and the modules it works from.
                                   game::AddLevelData(*built.root, built.modules, setup);
                                   return *built.root;
                                 }});
  }
}

}  // namespace

GameContent GameContent::Load(const std::filesystem::path& dir) {
  GameContent content;
  engine::JsonReader modulesReader{std::string(game::kModuleCatalogueFile)};
  content.modules = game::LoadModuleCatalogue(FileIn(dir, game::kModuleCatalogueFile), modulesReader);
  engine::JsonReader premadeReader{std::string(game::kPremadeLevelsFile)};
  content.premade = game::LoadPremadeLevels(FileIn(dir, game::kPremadeLevelsFile), content.modules, premadeReader);
  engine::JsonReader levelsReader{std::string(game::kLevelsDataFile)};
  content.levels =
      std::make_shared<game::LevelsData>(game::LoadLevelsData(FileIn(dir, game::kLevelsDataFile), levelsReader));
  engine::JsonReader carsReader{std::string(game::kCarTuningFile)};
  const game::CarTuning tuning = game::LoadCarTuning(FileIn(dir, game::kCarTuningFile), carsReader);
  engine::JsonReader rosterReader{std::string(game::kAIDataFile)};
  auto roster = std::make_shared<game::AIData>(game::LoadAIData(FileIn(dir, game::kAIDataFile), rosterReader));

  engine::JsonReader shopReader{std::string(game::kShopFile)};
  content.shop = std::make_shared<const game::ShopData>(game::LoadShopData(FileIn(dir, game::kShopFile), shopReader));

  engine::JsonReader achievementsReader{std::string(game::kAchievementsFile)};
  engine::JsonReader missionsReader{std::string(game::kMissionsFile)};
  auto progression = std::make_shared<game::ProgressionContent>();
  progression->achievements = game::LoadAchievements(FileIn(dir, game::kAchievementsFile), achievementsReader);
  progression->missionSets = game::LoadMissionSets(FileIn(dir, game::kMissionsFile), missionsReader);
  content.progression = std::move(progression);

  // Both cross-checks report into readers that are copied into content.errors just below; a check
  // placed after that loop would lose its findings.
  game::CheckRosterCoversCatalogue(*roster, *content.levels, rosterReader);
  CheckPremadeNames(*content.levels, content.premade, levelsReader);
  for (const engine::JsonReader* reader : {&modulesReader, &premadeReader, &levelsReader, &carsReader, &rosterReader,
                                           &shopReader, &achievementsReader, &missionsReader}) {
    Collect(*reader, content.errors);
  }
  // Moved once the roster check above has dereferenced it; the local pointer is empty from here
  // on.
  content.roster = std::move(roster);

  game::GameLayers::NameLayers();
  content.templates = game::ModuleTemplates::Register(content.modules);
  content.cars = game::CarTemplates::Register(tuning, content.shop);
  game::RegisterShowcaseModels(content.shop);
  RegisterProgressionManagers(content.progression);
  // Comes last because it copies the module templates, the computer cars' template and the roster
  // out of content, so all three must be set by now.
  RegisterPremadeLevelTemplates(content.premade, content.templates, {content.cars.ai, content.roster});
  return content;
}

}  // namespace scenes
