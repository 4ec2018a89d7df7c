#pragma once
// One finger on the screen (or the held left mouse button) during the current frame.
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f};       // screen pixels, origin bottom-left
  Vector2 deltaPosition{0.f};  // since the last frame
  TouchPhase phase = TouchPhase::Canceled;

  bool operator==(const Touch&) const = default;
};

}  // namespace engine
