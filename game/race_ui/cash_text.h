#pragma once
// The balance label of the menu and garage screens; it follows the wallet's change event while shown.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace game {

class CashText : public engine::Component {
 public:
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::GameObject> cashStorePanel;

  void OnEnable() override;
  void OnDisable() override;

  // Shows the stored balance; the event's value is not trusted over the store.
  void ShowText(int cashAdded);
  void ShowCashToPanel();

 private:
  engine::ListenerId cashListener_ = 0;
};

}  // namespace game
