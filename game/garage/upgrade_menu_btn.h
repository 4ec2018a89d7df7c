#pragma once
// An upgrade's price button: its pay-with-cash face while the wallet covers the price shown, its
// watch-an-ad face otherwise. It follows the wallet's change event while active.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace game {

class UpgradeMenuBtn : public engine::Component {
 public:
  bool notEnoughCash = false;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::GameObject> purchaseCashUI, purchaseRewardedUI;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void ShowText(int cashAdded);

 private:
  engine::ListenerId cashListener_ = 0;
};

}  // namespace game
