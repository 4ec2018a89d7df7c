/*
 * Tests each key against the selected car on every update, so the previous mesh needs no tracking.
 */
#include "game/garage/add_on_model_script.h"

#include "game/garage/garage_manager.h"

namespace game {

// Whatever changed, the fitted add-on decides.
void AddOnModelScript::OnUpdateUi(const std::string& /*key*/) {
  const std::string car = GarageManager::Instance().GetSelectedCar();
  const std::string type(ToString(addOnType));
  // Stops at the shorter list; an unpaired entry is left alone.
  for (size_t i = 0; i < keyValueWheel.size() && i < objectMesh.size(); ++i) {
    if (engine::GameObject* mesh = objectMesh[i].get()) {
      mesh->SetActive(GarageManager::AddOnSelected(car, keyValueWheel[i], type));
    }
  }
}

}  // namespace game
