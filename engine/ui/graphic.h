#pragma once
// A drawn widget: the base of labels and images. Raycast targets take pointer presses for the
// handlers on their object or above it.
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the root canvas it is drawn on; null outside any canvas
};

}  // namespace engine
