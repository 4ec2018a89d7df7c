/*
 * Asks the garage, set by set, whether the wheels are fitted to the selected car, shows or hides
 * each set's parent to match, and gives a fitted set's meshes to the car controller.
 */
#include "game/vehicle/wheels_manager.h"

#include "engine/scene/game_object.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/car_controller.h"

namespace game {

void WheelsManager::Start() {
  if (!carController) carController = GetComponent<CarController>();
  const std::string selectedCar = GarageManager::Instance().GetSelectedCar();
  for (const Wheels& set : wheels) {
    const bool fitted = GarageManager::AddOnSelected(selectedCar, set.wheelsId, "Wheels");
    if (set.wheelsParent) set.wheelsParent->SetActive(fitted);
    if (fitted && carController) carController->m_WheelMeshes = set.wheels;
  }
}

}  // namespace game
