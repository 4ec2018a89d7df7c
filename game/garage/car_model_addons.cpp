/*
 * Re-reads what is fitted to the selected car from the stored settings on each add-on update and
 * applies it to the model, so the key that came with the event is not needed.
 */
#include "game/garage/car_model_addons.h"

#include "game/garage/garage_manager.h"

namespace game {

void CarModelAddons::OnUpdateUi(const std::string& /*key*/) {
  const std::string car = GarageManager::Instance().GetSelectedCar();
  for (const CarAddOns& entry : addOns) {
    if (engine::GameObject* wheel = entry.wheelObj.get()) {
      wheel->SetActive(GarageManager::AddOnSelected(car, entry.keyValueWheel, "Wheels"));
    }
    if (engine::GameObject* wing = entry.wingObj.get()) {
      wing->SetActive(GarageManager::AddOnSelected(car, entry.keyValueWing, "Wings"));
    }
    // An entry without a paint key ends here, after its wheel and wing were handled.
    if (entry.keyValuePaint.empty() || !GarageManager::AddOnSelected(car, entry.keyValuePaint, "Paint")) continue;
    for (size_t i = 0; i < entry.paints.size() && i < paintSource.size(); ++i) {
      if (engine::MeshRenderer* renderer = paintSource[i].get()) renderer->color = entry.paints[i];
    }
  }
}

}  // namespace game
