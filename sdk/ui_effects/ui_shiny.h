#pragma once
// A light streak that sweeps once across a widget when played: a thin bright bar, a child of the widget,
// carried from its left edge to its right.
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace sdk {

class UIShiny : public engine::Component {
 public:
  engine::Ref<engine::Image> streak;  // made on the first play when not set
  float seconds = 0.5f;

  void Play();
  float progress() const { return progress_; }

 private:
  float progress_ = 0.f;
};

}  // namespace sdk
