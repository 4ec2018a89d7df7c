#pragma once
// The garage's catalogue, authored in content/shop.json: the player's cars with their prices, the numbers
// their pop-up shows and their looks; the wheels, paints and wings each car can take, with per-car
// prices; the upgrade caps; and the wings the wing meter earns, in order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "game/garage/add_on_type.h"

namespace game {

inline constexpr std::string_view kShopFile = "content/shop.json";

// What an add-on looks like; each kind reads its own members.
struct AddOnLook {
  std::string key;
  AddOnType type = AddOnType::None;
  engine::Color color = engine::Color::white;        // tyres; paint: the body
  engine::Color secondColor = engine::Color::white;  // rims; paint: the wings
  float radius = 0.2f;                               // wheels: tyre radius, wings: span
  float width = 0.2f;                                // wheels: tyre width, wings: chord
  float sweep = 0.f;                                 // wings: degrees the tips sweep back
};

struct PricedAddOn {
  std::string key;
  int price = 0;
};

struct ShopCar {
  std::string key;
  int price = 0;
  std::string displayName;
  // The pop-up's numbers, 0 to 100; their bars fill to the number's share of 100.
  int handling = 0, speed = 0, acceleration = 0;
  // Drawn over the physics box, which is the same for every car.
  engine::Vector3 bodySize{1.f, 0.5f, 2.f};
  engine::Vector3 cabinSize{0.8f, 0.3f, 0.9f};
  engine::Vector3 cabinOffset{0.f, 0.35f, -0.2f};
  engine::Color cabinColor{0.15f, 0.2f, 0.3f, 1.f};
  bool spoiler = false;
  std::vector<PricedAddOn> wheels, paints, wings;

  const std::vector<PricedAddOn>& AddOns(AddOnType type) const;
};

struct ShopData {
  static constexpr const char* kStarterWheels = "wheel_type1";
  static constexpr const char* kStarterPaint = "paint_type4";
  static constexpr const char* kStarterWings = "wings_type1";

  std::vector<ShopCar> cars;
  std::vector<AddOnLook> looks;
  std::vector<std::string> earnableWings;
  float startFillAmount = 0.1f;
  float speedUpgradeRequired = 10.f;
  float handlingUpdgradesRequired = 10.f;
  float flightUpdgradesRequired = 10.f;

  const ShopCar* FindCar(std::string_view key) const;
  const AddOnLook* FindLook(std::string_view key) const;
};

}  // namespace game
