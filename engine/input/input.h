#pragma once
// The static face game code reads input through: the running engine's touches and mouse buttons
// (see input_system.h for how the two are joined). With no engine running it reads as no input.
#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // screen pixels, origin bottom-left; z is 0
  static bool mousePresent();
};

}  // namespace engine
