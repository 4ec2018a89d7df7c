/*
 * While enabled, follows the selected car and matches each live card to that car's offers by kind
 * and key, updating the price of those found.
 */
#include "game/garage/add_on_prices.h"

#include <algorithm>

#include "game/garage/garage_manager.h"

namespace game {

void AddOnPrices::OnEnable() {
  listener_ = GarageManager::carUpdate.AddListener([this](const std::string& car) { ShowPricesOf(car); });
  // A change of car made while this was disabled went unheard, so the current car is shown at
  // once.
  ShowPricesOf(GarageManager::Instance().GetSelectedCar());
}

void AddOnPrices::OnDisable() {
  GarageManager::carUpdate.RemoveListener(listener_);
  listener_ = 0;
}

// A card the car does not offer is hidden.
void AddOnPrices::ShowPricesOf(const std::string& carKey) {
  const ShopCar* car = shop ? shop->FindCar(carKey) : nullptr;
  for (const auto& ref : cards) {
    GarageCard* card = ref.get();
    if (!card) continue;
    const std::vector<PricedAddOn>* offered = car ? &car->AddOns(card->addOnType) : nullptr;
    const auto found = offered ? std::find_if(offered->begin(), offered->end(),
                                              [card](const PricedAddOn& p) { return p.key == card->keyValue; })
                               : std::vector<PricedAddOn>::const_iterator{};
    // `offered` must be tested first: without a car there is no list, and `found` is an empty
    // iterator that belongs to none.
    const bool sold = offered && found != offered->end();
    card->gameObject().SetActive(sold);
    if (!sold) continue;
    card->price = found->price;
    card->UpdateUI();
  }
}

}  // namespace game
