#pragma once
// A sprite drawn in the widget's rectangle, whole or partly filled (progress bars, timers).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class Shape { Rectangle, Ellipse };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;              // empty: a plain rectangle in the colour
  Shape shape = Shape::Rectangle;  // an ellipse fills the rectangle's inscribed ellipse, whole
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial fill only

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
