#pragma once
// One item of the shop (a car or an add-on) with its price and its buy and select buttons. An add-on
// card sells for the selected car: ownership is per car.
#include <memory>
#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/garage/add_on_type.h"

namespace game {

class GarageCard : public engine::Component {
 public:
  enum class PurchaseType : int { Car = 0, Addon = 1 };

  PurchaseType purchaseType = PurchaseType::Car;
  AddOnType addOnType = AddOnType::Wheels;
  std::string keyValue;
  engine::Ref<engine::Text> priceText;
  int price = 0;
  engine::Ref<engine::GameObject> purchaseBtn, selectBtn;
  bool purcahsed = false;
  std::string selectedCarID;
  engine::Ref<engine::ParticleSystem> Switch;

  void OnEnable() override;

  void UpdateUI();
  void CardbuttonPressed();
  void SelectItem();
  void PurchaseItem();
};

}  // namespace game
