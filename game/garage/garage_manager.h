#pragma once
// The keeper of the owned and selected cars and their add-ons, all in the stored settings. One lives for
// the whole process; a later duplicate removes its own object.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

namespace game {

class GarageManager : public engine::Component {
 public:
  static constexpr const char* kStarterCar = "CarType1";
  // Every car a player can own, the starter first.
  static constexpr std::array<std::string_view, 4> kCarKeys{"CarType1", "CarType2", "CarType3", "CarType4"};

  inline static GarageManager* instance = nullptr;
  // The new-car pop-up a card creates after selling a car; the garage scene sets it.
  std::shared_ptr<const engine::Template> newCarUnlockedUi;
  // Raised with the key of the selected car and of the fitted add-on, when anyone listens.
  inline static engine::Event<const std::string&> carUpdate;
  inline static engine::Event<const std::string&> onAddOnUpdate;

  // The live manager, created on an object "GarageManager" when none exists yet.
  static GarageManager& Instance();

  void Awake() override;
  void OnDestroy() override;

  // Grants the starter car once per install, in one write of the store; afterwards makes sure an owned
  // car is selected (the first owned one, else the starter, granted again).
  void InitGarage();
  // Owned, selected and fitted with the starter add-ons.
  void PurchaseCar(const std::string& carID);
  static bool CarPurchased(const std::string& carID);
  void SelectCar(const std::string& carID);
  // "Defualt" while no car was ever selected.
  std::string GetSelectedCar() const;
  void PurchaseAddon(const std::string& carKeyValue, const std::string& addOnKeyValue, const std::string& addOntype);
  void SelectPurchasedAddon(const std::string& carKeyValue, const std::string& addOnKeyValue,
                            const std::string& addOntype);
  // The fitted add-on of kind `addOntype` on that car is `addOnKeyValue`.
  static bool AddOnSelected(const std::string& carKeyValue, const std::string& addOnKeyValue,
                            const std::string& addOntype);
  static bool AddonPurchased(const std::string& carKeyValue, const std::string& addOnKeyValue);
  // Raises the selected car and its fitted wheels and paint, so a freshly shown model catches up.
  void UpdateUI();

 private:
  void RepairSelection();
};

}  // namespace game
