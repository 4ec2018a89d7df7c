#pragma once
// The cars the race spawns, registered in the resources under "Cars/" + name: the player's cars, named
// after the garage's car keys, and the computer's cars. Plain bodies until the cars get their models.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/resources.h"

namespace game {

struct CarTemplates {
  static constexpr std::string_view kFolder = "Cars/";

  // "CarType1" .. "CarType4", tagged "Player".
  std::vector<std::shared_ptr<const engine::Template>> players;
  // "AICar_1" .. "AICar_3", tagged "AICar", each with an AI driver.
  std::vector<std::shared_ptr<const engine::Template>> ai;

  static CarTemplates Register();
};

}  // namespace game
