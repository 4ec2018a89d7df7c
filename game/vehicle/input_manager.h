#pragma once
// Turns the first touch into a per-frame horizontal drag for the steering code. At a desk the arrow keys
// and A/D steer too: held, a key drags steadily to its side, as a finger would.
#include "engine/scene/component.h"

namespace game {

class InputManager : public engine::Component {
 public:
  // Pixels the first touch moved sideways during the last frame; kept while nothing touches.
  inline static float MouseX = 0.f;
  // The drag a held steering key stands for, in pixels a frame: on the slide a steady one (held for
  // about half a second it throws the car off), in the air a firm one that turns the glide.
  static constexpr float kKeyDragPixels = 3.f;
  static constexpr float kKeyFlightDragPixels = 9.f;

  // A finger or the mouse is down, or a steering key is held.
  static bool Steering();
  // -1 for left, 1 for right, 0 when no steering key (or both sides) are held.
  static float KeySteer();
  // The sideways drag that turns a car in the air: the finger's, else the keys'.
  static float FlightDrag();

  void Update() override;
};

}  // namespace game
