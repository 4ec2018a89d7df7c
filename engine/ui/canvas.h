#pragma once
// The root of a widget tree, drawn over the scene in screen space. Canvases with a higher sorting
// order are drawn, and take pointer presses, above those with a lower one. A canvas inside another
// one is laid out like any widget and shares the outer canvas's order.
#include "engine/scene/component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // Canvas units to screen pixels: the scaler's on the same object, else 1.
  float scaleFactor() const;

  // The outermost canvas among the object and its ancestors; null outside any canvas.
  static Canvas* RootOf(const GameObject& object);
};

}  // namespace engine
