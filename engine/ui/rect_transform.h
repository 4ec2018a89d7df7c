#pragma once
// Where a widget sits, relative to the rectangle of its nearest ancestor RectTransform (or the whole
// screen for a root canvas and for widgets with no such ancestor). Sits next to the object's
// Transform, whose local scale (x, y) scales the rectangle about its pivot; its position and rotation
// play no part in the layout.
//
// Anchors are fractions of the parent rectangle. The size is the anchors' span plus sizeDelta, and
// the pivot (a fraction of the widget's own size) sits at the anchors' point under the pivot, moved by
// anchoredPosition. Lengths are in canvas units: screen pixels divided by the canvas's scale factor.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  // Lower and left edges are inside, upper and right edges outside; empty rectangles hold nothing.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.f, 0.f};
  Vector2 sizeDelta{100.f, 100.f};

  // Stretches to fill the parent rectangle exactly.
  void StretchToParent();

  Rect screenRect() const;

 private:
  // The widget's rectangle in its own units, and how those units map onto the screen.
  struct Frame {
    Vector2 min{0.f};
    Vector2 size{0.f};
    Vector2 offset{0.f};
    Vector2 scale{1.f};
  };
  Frame ComputeFrame() const;
  const RectTransform* ParentRect() const;
};

}  // namespace engine
