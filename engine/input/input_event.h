#pragma once
// A raw pointer or key event as an input source reports it, before it becomes a touch, a mouse button
// or a held key.
#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

// Fingers are numbered from 0; mouse buttons 0, 1 and 2 are the pointers -1, -2 and -3.
inline constexpr int kMouseLeftPointer = -1;
constexpr int MousePointer(int button) { return -1 - button; }
constexpr bool IsMousePointer(int pointerId) { return pointerId <= -1 && pointerId >= -3; }
// Each key has a pointer number of its own, below the mouse's, so that its events keep their order.
constexpr int KeyPointer(KeyCode key) { return -100 - static_cast<int>(key); }

struct InputEvent {
  enum class Type { Down, Move, Up, Cancel, KeyDown, KeyUp };
  Type type = Type::Move;
  int pointerId = 0;
  Vector2 position{0.f};          // screen pixels, origin bottom-left
  KeyCode key = KeyCode::Escape;  // key events only

  static InputEvent Down(Vector2 at, int pointer = 0) { return {Type::Down, pointer, at}; }
  static InputEvent Move(Vector2 to, int pointer = 0) { return {Type::Move, pointer, to}; }
  static InputEvent Up(Vector2 at, int pointer = 0) { return {Type::Up, pointer, at}; }
  static InputEvent Cancel(Vector2 at, int pointer = 0) { return {Type::Cancel, pointer, at}; }
  static InputEvent KeyPress(KeyCode key) { return {Type::KeyDown, KeyPointer(key), Vector2(0.f), key}; }
  static InputEvent KeyRelease(KeyCode key) { return {Type::KeyUp, KeyPointer(key), Vector2(0.f), key}; }
  bool isKey() const { return type == Type::KeyDown || type == Type::KeyUp; }

  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
