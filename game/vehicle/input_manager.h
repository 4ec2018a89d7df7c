#pragma once
// Turns the first touch into a per-frame horizontal drag for the steering code.
#include "engine/scene/component.h"

namespace game {

class InputManager : public engine::Component {
 public:
  // Pixels the first touch moved sideways during the last frame; kept while nothing touches.
  inline static float MouseX = 0.f;

  void Update() override;
};

}  // namespace game
