#pragma once
// Everything the scenes are made from, read once: the level catalogue, the AI roster, the slide modules
// the premade levels, the garage's shop, the achievements and the missions, with their templates registered in the resources.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/json_reader.h"
#include "game/garage/shop_data.h"
#include "game/progression/progression_content.h"
#include "game/track/ai_data.h"
#include "game/track/levels_data.h"
#include "game/track/module_catalogue.h"
#include "game/track/module_templates.h"
#include "game/track/premade_levels.h"
#include "game/vehicle/car_templates.h"

namespace scenes {

struct GameContent {
  std::shared_ptr<game::LevelsData> levels;
  std::shared_ptr<const game::AIData> roster;
  game::ModuleCatalogue modules;
  game::PremadeLevels premade;
  game::ModuleTemplates templates;
  game::CarTemplates cars;
  std::shared_ptr<const game::ShopData> shop;
  std::shared_ptr<const game::ProgressionContent> progression;
  // Every problem of every file, each naming its file and JSON path. Faulty values keep their defaults,
  // so the content stays usable.
  std::vector<engine::ContentError> errors;

  // Reads the files in `dir` (problems name them "content/<file>"), checks them against each other and
  // registers the module, car and premade level templates.
  static GameContent Load(const std::filesystem::path& dir = SLIDE_CONTENT_DIR);
  bool ok() const { return errors.empty(); }
};

}  // namespace scenes
