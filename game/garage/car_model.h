#pragma once
// The look of a player's car from the shop: body with its cabin (and spoiler), every wheel set and wing
// the car can take, and the components that paint the body and show the fitted wheels and wing. The race
// car and the garage's showcase models are built by the same code, so both show the same car.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "game/garage/shop_data.h"

namespace game {

struct CarModel {
  struct WheelSet {
    std::string key;
    engine::GameObject* parent = nullptr;
    std::array<engine::GameObject*, 4> wheels{};  // at the four mounts, in the same order
  };
  std::vector<WheelSet> wheelSets;
  std::vector<engine::GameObject*> wheels;  // every wheel of every set
};

// Paints `body` (which must carry a MeshRenderer) as the car's body and adds the cabin and spoiler under
// it; adds a wheel model of each set at `wheelMounts` under `root` and a wing model of each wing under
// `wings`. `root` gets the CarPaintScript and the script that shows the fitted wing; with
// `showFittedWheels` also the one that shows the fitted wheel set (a race car leaves that to its wheels
// manager, which also hands the wheels to the drive to pose).
CarModel BuildCarModel(engine::GameObject& root, engine::GameObject& body, engine::GameObject& wings,
                       const ShopCar& car, const ShopData& shop, const std::array<engine::Vector3, 4>& wheelMounts,
                       bool showFittedWheels);

// A template of the car's look alone, without physics, for the garage's showcase and previews: named
// after the car key and registered under "Showcase/" + key. Their wheels spin while the showcase car
// drives in.
void RegisterShowcaseModels(std::shared_ptr<const ShopData> shop);

}  // namespace game
