/*
 * Converts scene values to their names and back through one shared table.
 */
#include "game/common/scene_name.h"

#include "engine/content/enum_names.h"

namespace game {
namespace {

// Entries must follow SceneName's values from 0 to 8; swapping two would make scenes load under
// each other's names.
constexpr std::array<std::string_view, 9> kNames{
    "Splash",      "Loading", "Menu",   "VelomarRacing_New", "GameplayIndustrial", "GameplyCity",
    "NeonGamplay", "Store",   "Garage",
};

}  // namespace

std::string_view ToString(SceneName scene) { return engine::EnumName(kNames, scene); }

std::optional<SceneName> ParseSceneName(std::string_view name) {
  return engine::ParseEnumName<SceneName>(kNames, name);
}

}  // namespace game
