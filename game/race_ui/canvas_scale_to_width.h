#pragma once
// Leans the canvas scaler towards height on wide screens and towards width on narrow ones.
#include "engine/scene/component.h"

namespace game {

class CanvasScaleToWidth : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
