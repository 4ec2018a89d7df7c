#pragma once
// The static face game code reads input through: the running engine's touches, mouse buttons and keys
// (see input_system.h for how touches and the mouse are joined). With no engine running it reads as
// no input.
#include "engine/core/math.h"
#include "engine/input/key_code.h"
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
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
};

}  // namespace engine
