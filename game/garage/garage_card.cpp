/*
 * Sells one item and, once it is owned, selects it instead. UpdateUI reads ownership from the
 * stored settings into `purcahsed`, which decides whether the next press buys or selects. It runs
 * on enable and again after a purchase, while GarageManager writes the ownership and CashManager
 * takes the price.
 */
#include "game/garage/garage_card.h"

#include "engine/prefs/player_prefs.h"
#include "game/garage/garage_feedback.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/race_feedback.h"

namespace game {
namespace {

constexpr float kToastSeconds = 2.5f;

}  // namespace

void GarageCard::OnEnable() { UpdateUI(); }

void GarageCard::UpdateUI() {
  if (engine::Text* label = priceText.get()) label->text = "UNLOCK  $" + std::to_string(price);
  selectedCarID = GarageManager::Instance().GetSelectedCar();
  // Must be built as GarageManager::PurchaseAddon builds it: "wheel_type1" on CarType2 is stored
  // under "CarType2wheel_type1", so owning it there says nothing about CarType1.
  const std::string ownershipKey = purchaseType == PurchaseType::Car ? keyValue : selectedCarID + keyValue;
  purcahsed = engine::PlayerPrefs::GetInt(ownershipKey, 0) == 1;
  if (engine::GameObject* buy = purchaseBtn.get()) buy->SetActive(!purcahsed);
  if (engine::GameObject* select = selectBtn.get()) select->SetActive(purcahsed);
}

void GarageCard::CardbuttonPressed() {
  if (!purcahsed) {
    PurchaseItem();
    return;
  }
  SelectItem();
  garage_feedback::PlayUpgradeClip();
  if (engine::ParticleSystem* effect = Switch.get()) effect->Play();
}

void GarageCard::SelectItem() {
  GarageManager& garage = GarageManager::Instance();
  if (purchaseType == PurchaseType::Car) {
    garage.SelectCar(keyValue);
  } else {
    garage.SelectPurchasedAddon(garage.GetSelectedCar(), keyValue, std::string(ToString(addOnType)));
  }
}

void GarageCard::PurchaseItem() {
  CashManager* wallet = CashManager::Instance();
  // Checked before the batch opens, so a refused purchase writes nothing.
  if (!wallet->CanConsumeCash(price)) {
    garage_feedback::ShowToast("NOT ENOUGH CASH!", kToastSeconds);
    garage_feedback::PlayClickClip();
    return;
  }
  GarageManager& garage = GarageManager::Instance();
  {
    // The charge and what it bought reach the store together.
    engine::PlayerPrefs::Batch purchase;
    wallet->ConsumeCash(price);
    if (purchaseType == PurchaseType::Addon) {
      // This text becomes part of the setting's name for the fitted add-on, so it must equal the
      // kind that readers pass, such as "Wheels".
      const std::string type(ToString(addOnType));
      garage.PurchaseAddon(garage.GetSelectedCar(), keyValue, type);
      race_feedback::DesignEvent("MainMenu:GarageCard:" + type + keyValue + "Pressed");
    } else {
      garage.PurchaseCar(keyValue);
      race_feedback::DesignEvent("MainMenu:GarageCard:Car" + keyValue + "Pressed");
    }
  }
  // PurchaseCar has already selected the new car, so a pop-up that reads the selection shows that
  // car.
  if (purchaseType == PurchaseType::Car && garage.newCarUnlockedUi) engine::Instantiate(*garage.newCarUnlockedUi);
  garage_feedback::PlayUpgradeClip();
  if (engine::ParticleSystem* effect = Switch.get()) effect->Play();
  // Sets `purcahsed` from the store, so the next press selects the item instead of charging again.
  UpdateUI();
}

}  // namespace game
