/*
 * Ties the add-on subscription to the enabled state, then catches up on whatever was fitted while
 * the component was disabled.
 */
#include "game/garage/add_on_listener.h"

#include "game/garage/garage_manager.h"

namespace game {

void AddOnListener::OnEnable() {
  listener_ = GarageManager::onAddOnUpdate.AddListener([this](const std::string& key) { OnUpdateUi(key); });
  CatchUp();
}

void AddOnListener::OnDisable() {
  GarageManager::onAddOnUpdate.RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace game
