#include "game/vehicle/input_manager.h"

#include "engine/input/input.h"

namespace game {

void InputManager::Update() {
  if (engine::Input::touchCount() > 0) MouseX = engine::Input::GetTouch(0).deltaPosition.x;
}

}  // namespace game
