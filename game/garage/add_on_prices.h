#pragma once
// Keeps the shop's add-on cards on the selected car's prices: each car sets its own.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/garage/garage_card.h"
#include "game/garage/shop_data.h"

namespace game {

class AddOnPrices : public engine::Component {
 public:
  std::shared_ptr<const ShopData> shop;
  std::vector<engine::Ref<GarageCard>> cards;

  void OnEnable() override;
  void OnDisable() override;

  void ShowPricesOf(const std::string& carKey);

 private:
  engine::ListenerId listener_ = 0;
};

}  // namespace game
