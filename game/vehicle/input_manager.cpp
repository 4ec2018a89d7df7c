/*
 * Turns touches, the mouse button and held keys into steering values. Update stores the touch or
 * key drag in the static MouseX, which FlightDrag reads while a pointer is down; otherwise it
 * scales KeySteer directly.
 */
#include "game/vehicle/input_manager.h"

#include "engine/input/input.h"

namespace game {

using engine::Input;
using engine::KeyCode;

float InputManager::KeySteer() {
  const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
  const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
  return static_cast<float>(right) - static_cast<float>(left);
}

namespace {
bool Pointing() { return Input::touchCount() > 0 || Input::GetMouseButton(0); }
}  // namespace

bool InputManager::Steering() { return Pointing() || KeySteer() != 0.f; }

float InputManager::FlightDrag() { return Pointing() ? MouseX : KeySteer() * kKeyFlightDragPixels; }

void InputManager::Update() {
  if (Input::touchCount() > 0) {
    MouseX = Input::GetTouch(0).deltaPosition.x;
  } else if (const float side = KeySteer(); side != 0.f) {
    // A touch takes precedence over keys; holding right gives 1 * 3 = 3 pixels.
    MouseX = side * kKeyDragPixels;
  }
}

}  // namespace game
