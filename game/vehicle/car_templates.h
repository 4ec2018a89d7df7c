#pragma once
// The cars the race spawns, registered in the resources under "Cars/" + name: the player's cars, named
// after the garage's car keys, and the computer's cars. Each is a box body of about 1 x 0.6 x 2 on four
// raycast wheels (0, 1 front; 2, 3 rear) with the path follower and the wheel drive, folded wings, a
// ground trigger under the body and the car's own sounds.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/resources.h"
#include "game/garage/shop_data.h"
#include "game/vehicle/car_tuning.h"

namespace game {

struct CarTemplates {
  static constexpr std::string_view kFolder = "Cars/";

  // "CarType1" .. "CarType4", tagged "Player", steered by the player.
  std::vector<std::shared_ptr<const engine::Template>> players;
  // "AICar_1" .. "AICar_3", tagged "AICar", each with an AI driver.
  std::vector<std::shared_ptr<const engine::Template>> ai;

  // A player's car that the shop lists takes the shop's look: its body, wheel sets, paints and wings.
  static CarTemplates Register(const CarTuning& tuning = {}, std::shared_ptr<const ShopData> shop = nullptr);
};

}  // namespace game
