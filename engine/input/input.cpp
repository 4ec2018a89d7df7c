/*
 * Answers each static query by looking up the current engine at the moment of the call and
 * forwarding to its input system. Nothing is cached here, so after another engine becomes current
 * the same calls read that one.
 */
#include "engine/input/input.h"

#include "engine/core/engine_services.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {
// Null when no engine is current; callers test it before use.
const InputSystem* Running() {
  EngineServices* e = EngineServices::current();
  return e ? &e->input() : nullptr;
}
}  // namespace

int Input::touchCount() {
  const InputSystem* in = Running();
  return in ? in->touchCount() : 0;
}

// The fallback touch has finger id 0 and phase Canceled, so the id alone does not tell it from a
// real first finger.
Touch Input::GetTouch(int index) {
  const InputSystem* in = Running();
  return in ? in->GetTouch(index) : Touch{};
}

bool Input::GetMouseButton(int button) {
  const InputSystem* in = Running();
  return in && in->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* in = Running();
  return in && in->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* in = Running();
  return in && in->GetMouseButtonUp(button);
}

// Widens the 2D cursor to a Vector3 with z 0.
Vector3 Input::mousePosition() {
  const InputSystem* in = Running();
  return in ? Vector3(in->mousePosition(), 0.f) : Vector3(0.f);
}

bool Input::mousePresent() {
  const InputSystem* in = Running();
  return in && in->mousePresent();
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* in = Running();
  return in && in->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* in = Running();
  return in && in->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* in = Running();
  return in && in->GetKeyUp(key);
}

}  // namespace engine
