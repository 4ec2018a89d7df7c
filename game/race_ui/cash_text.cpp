/*
 * Keeps a label in step with the wallet by redrawing it from the stored total at each change
 * event.
 */
#include "game/race_ui/cash_text.h"

#include <string>

#include "game/race_ui/cash_manager.h"

namespace game {

void CashText::OnEnable() {
  cashListener_ = CashManager::onCashUpdate.AddListener([this](int cash) { ShowText(cash); });
  // Draws at once, because changes made while disabled were not heard; the 0 is ignored.
  ShowText(0);
}

void CashText::OnDisable() {
  CashManager::onCashUpdate.RemoveListener(cashListener_);
  cashListener_ = 0;
}

void CashText::ShowText(int) {
  if (engine::Text* label = cashText.get()) label->text = std::to_string(CashManager::Instance()->GetTotalCash());
}

void CashText::ShowCashToPanel() {
  if (engine::GameObject* panel = cashStorePanel.get()) panel->SetActive(true);
}

}  // namespace game
