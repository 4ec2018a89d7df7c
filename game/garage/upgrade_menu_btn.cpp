/*
 * Reads the price back out of the button's label, asks the wallet whether it can pay, and shows
 * one of two faces by the answer, on start and on each cash event.
 */
#include "game/garage/upgrade_menu_btn.h"

#include <string>

#include "engine/core/log.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/label_amount.h"

namespace game {

void UpgradeMenuBtn::OnEnable() {
  cashListener_ = CashManager::onCashUpdate.AddListener([this](int cash) { ShowText(cash); });
}

void UpgradeMenuBtn::OnDisable() {
  CashManager::onCashUpdate.RemoveListener(cashListener_);
  cashListener_ = 0;
}

void UpgradeMenuBtn::Start() { ShowText(0); }

// The argument goes unused, so Start can pass 0: the label's current text decides.
void UpgradeMenuBtn::ShowText(int /*cashAdded*/) {
  engine::Text* price = priceText.get();
  engine::GameObject* cashFace = purchaseCashUI.get();
  engine::GameObject* adFace = purchaseRewardedUI.get();
  if (!price || !cashFace || !adFace) return;
  const int amount = LabelAmount(price->text);
  engine::Logger::Log("Upgrade price " + std::to_string(amount));
  const bool affordable = CashManager::Instance()->CanConsumeCash(amount);
  cashFace->SetActive(affordable);
  adFace->SetActive(!affordable);
  notEnoughCash = !affordable;
}

}  // namespace game
