#pragma once
// The game's scenes. Scenes are loaded by member name, and the level catalogue stores the names.
#include <optional>
#include <string_view>

namespace game {

enum class SceneName : int {
  Splash = 0,
  Loading = 1,
  Menu = 2,
  VelomarRacing_New = 3,
  GameplayIndustrial = 4,
  GameplyCity = 5,
  NeonGamplay = 6,
  Store = 7,
  Garage = 8,
};

// The member name, which is the scene's name ("VelomarRacing_New").
std::string_view ToString(SceneName scene);
// The member named exactly `name`.
std::optional<SceneName> ParseSceneName(std::string_view name);

}  // namespace game
