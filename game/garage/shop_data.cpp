/*
 * Lookups into the garage's catalogue: a car's add-ons of one kind, and a car or a look by key,
 * found by linear scan with null for an unknown key.
 */
#include "game/garage/shop_data.h"

#include <algorithm>

namespace game {

const std::vector<PricedAddOn>& ShopCar::AddOns(AddOnType type) const {
  // Static, so the reference handed out for None stays valid after the call.
  static const std::vector<PricedAddOn> kNone;
  switch (type) {
    case AddOnType::Wheels: return wheels;
    case AddOnType::Paint: return paints;
    case AddOnType::Wings: return wings;
    case AddOnType::None: break;
  }
  return kNone;
}

const ShopCar* ShopData::FindCar(std::string_view key) const {
  const auto found = std::find_if(cars.begin(), cars.end(), [key](const ShopCar& car) { return car.key == key; });
  return found == cars.end() ? nullptr : &*found;
}

// The result points into looks, so it must not be kept while entries are still being added.
const AddOnLook* ShopData::FindLook(std::string_view key) const {
  const auto found = std::find_if(looks.begin(), looks.end(), [key](const AddOnLook& look) { return look.key == key; });
  return found == looks.end() ? nullptr : &*found;
}

}  // namespace game
