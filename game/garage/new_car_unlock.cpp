/*
 * Fills the new-car pop-up from the entry that matches the selected car: a spawned model, the bar
 * fills and the numbers. The selection is read once on enable, so the car must be selected before
 * the pop-up is created.
 */
#include "game/garage/new_car_unlock.h"

#include "engine/scene/resources.h"
#include "game/garage/garage_manager.h"

namespace game {

void NewCarUnlock::OnEnable() { AssignData(); }

void NewCarUnlock::AssignData() {
  const std::string selected = GarageManager::Instance().GetSelectedCar();
  for (const Entry& entry : carData) {
    const bool shown = entry.data.carkey == selected;
    if (shown) {
      if (engine::GameObject* spot = carSpawnPoint.get(); spot && entry.data.car) {
        engine::Instantiate(*entry.data.car, &spot->transform());
      }
      const CarData& numbers = entry.data;
      bars.ShowFills(numbers.handlingBar, numbers.topSpeedBar, numbers.accelrationBar);
      if (engine::Text* label = bars.handling.get()) label->text = std::to_string(numbers.handling);
      if (engine::Text* label = bars.speed.get()) label->text = std::to_string(numbers.speed);
      if (engine::Text* label = bars.acceleration.get()) label->text = std::to_string(numbers.acceleration);
    }
    // The loop does not stop at the match, because the models of the other entries still have to
    // be hidden.
    if (engine::GameObject* model = entry.car.get()) model->SetActive(shown);
  }
}

void NewCarUnlock::DestroyThis() { engine::Destroy(gameObject()); }

}  // namespace game
