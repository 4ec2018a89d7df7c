#pragma once
// A raw pointer event as an input source reports it, before it becomes a touch or a mouse button.
#include "engine/core/math.h"

namespace engine {

// Fingers are numbered from 0; mouse buttons 0, 1 and 2 are the pointers -1, -2 and -3.
inline constexpr int kMouseLeftPointer = -1;
constexpr int MousePointer(int button) { return -1 - button; }
constexpr bool IsMousePointer(int pointerId) { return pointerId <= -1 && pointerId >= -3; }

struct InputEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Move;
  int pointerId = 0;
  Vector2 position{0.f};  // screen pixels, origin bottom-left

  static InputEvent Down(Vector2 at, int pointer = 0) { return {Type::Down, pointer, at}; }
  static InputEvent Move(Vector2 to, int pointer = 0) { return {Type::Move, pointer, to}; }
  static InputEvent Up(Vector2 at, int pointer = 0) { return {Type::Up, pointer, at}; }
  static InputEvent Cancel(Vector2 at, int pointer = 0) { return {Type::Cancel, pointer, at}; }

  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
