/*
 * Reads premade levels from JSON, reporting each problem at the node that caused it and carrying
 * on with the rest. ReadPremadeLevels walks the levels and drops repeated names, while ReadLevel
 * fills one level and ReadModules its chain. The chain is read before the spots, because a spot
 * refers to a module by its index in it. The catalogue is used for checking names and for the
 * slide's width.
 */
#include "game/track/premade_levels_json.h"

#include <algorithm>

#include "game/track/module_catalogue_json.h"

namespace game {

using engine::JsonNode;

namespace {

// What one premade level may ask for: its chain is built and its props placed at every race start.
constexpr size_t kMostModules = 40;
constexpr size_t kMostSpots = 64;


std::vector<std::string> ReadModules(const JsonNode& node) {
  std::vector<std::string> modules;
  const std::optional<JsonNode> list = node.Member("modules", true);
  if (!list) return modules;
  for (const JsonNode& entry : list->ElementsAtMost(kMostModules, "modules")) {
    const std::optional<std::string> name = entry.Get<std::string>();
    if (!name) continue;
    // An unknown name is reported but kept, so the indices that spots use still line up with the
    // file. An entry that is not a string is skipped, and later modules move down by one.
    if (!ModuleCatalogue::IsModuleName(*name)) entry.Report("unknown module \"" + *name + "\"");
    modules.push_back(*name);
  }
  const std::string start(ModuleCatalogue::kStartModuleName);
  // An empty array is reported as well, having no start module; a value that is not an array gets
  // no report from this check.
  if (list->value().is_array() && (modules.empty() || modules.back() != start)) {
    list->Report("the last module must be \"" + start + "\"");
  }
  return modules;
}

PremadeLevel ReadLevel(const JsonNode& node, const ModuleCatalogue& catalogue) {
  PremadeLevel level;
  if (!node.IsObject()) return level;
  node.RejectUnknownMembers({"name", "finish", "modules", "spots"});
  level.name = node.Required("name", level.name);
  if (const std::optional<JsonNode> finish = node.Member("finish", true)) {
    const std::string name = finish->As(level.finish);
    // An unknown finish leaves the level on its default, so the level can still be built.
    if (ModuleCatalogue::IsFinishName(name)) level.finish = name;
    else finish->Report("unknown finish \"" + name + "\"");
  }
  level.modules = ReadModules(node);
  // Counts the modules actually kept, so the range check on spots below matches the vector they
  // index.
  const int count = static_cast<int>(level.modules.size());
  const std::optional<JsonNode> spots = node.Member("spots", false);
  for (const JsonNode& entry : spots ? spots->ElementsAtMost(kMostSpots, "spots") : std::vector<JsonNode>{}) {
    if (!entry.IsObject()) continue;
    entry.RejectUnknownMembers({"module", "kind", "at", "offset"});
    PremadeSpot spot;
    // Without this member the spot keeps module 0, the one next to the finish, and is not
    // range-checked.
    if (const std::optional<JsonNode> module = entry.Member("module", true)) {
      spot.module = module->As(spot.module);
      // A chain of 3 accepts 0 to 2; a spot outside that is dropped, because it would match no
      // module when the level is built.
      if (spot.module < 0 || spot.module >= count) {
        module->Report("no module " + std::to_string(spot.module) + " in a chain of " + std::to_string(count));
        continue;
      }
    }
    // Half the width is the distance from the centre line to a rim crest, the reach of a sideways
    // offset.
    spot.spot = ReadModuleSpot(entry, catalogue.crossSection.width * 0.5f);
    level.spots.push_back(spot);
  }
  return level;
}

}  // namespace

PremadeLevels ReadPremadeLevels(const JsonNode& root, const ModuleCatalogue& catalogue) {
  PremadeLevels premade;
  if (!root.IsObject()) return premade;
  root.RejectUnknownMembers({"levels"});
  std::vector<std::string> names;
  for (const JsonNode& node : root.RequiredArray("levels")) {
    PremadeLevel level = ReadLevel(node, catalogue);
    // The first level of a name wins, since the name becomes the template's path. Empty names are
    // exempt from this check and may repeat.
    if (!level.name.empty() && std::find(names.begin(), names.end(), level.name) != names.end()) {
      node.Report("level \"" + level.name + "\" is listed twice");
      continue;
    }
    names.push_back(level.name);
    premade.levels.push_back(std::move(level));
  }
  return premade;
}

PremadeLevels LoadPremadeLevels(const std::filesystem::path& path, const ModuleCatalogue& catalogue,
                                engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  // A document that did not load gives an empty set of levels, not an error to the caller.
  return document ? ReadPremadeLevels(reader.Root(*document), catalogue) : PremadeLevels{};
}

}  // namespace game
