#pragma once
// A panel that slides in from below the screen when shown, and can slide back out.
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class PanelAnimation : public engine::Component {
 public:
  // Canvas units below its resting place that the panel slides from and to.
  static constexpr float kDrop = 420.f;
  float seconds = 0.3f;

  void Awake() override;
  void OnEnable() override;
  void SlideOut(std::function<void()> done);

 private:
  void Slide(float from, float to, std::function<void()> done);

  engine::Vector2 rest_{0.f};
};

}  // namespace game
