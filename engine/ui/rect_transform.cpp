/*
 * Turns anchors, pivot and size into a screen rectangle. ComputeFrame recurses up to the topmost
 * frame, then each level places itself inside its parent's; nothing is cached, so changes show on
 * the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/input/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::StretchToParent() {
  anchorMin = Vector2(0.f);
  anchorMax = Vector2(1.f);
  anchoredPosition = Vector2(0.f);
  sizeDelta = Vector2(0.f);
}

const RectTransform* RectTransform::ParentRect() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (const RectTransform* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
  }
  return nullptr;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  const Canvas* root = Canvas::RootOf(gameObject());
  bool isRootCanvas = root && &root->gameObject() == &gameObject();
  const RectTransform* parentRect = isRootCanvas ? nullptr : ParentRect();
  Frame parent;
  if (parentRect) {
    parent = parentRect->ComputeFrame();
  } else {
    float s = root ? root->scaleFactor() : 1.f;
    // Dividing by s turns pixels into canvas units, and scale s turns them back: 1600 pixels at s
    // = 2 are 800 units.
    parent = {Vector2(0.f), Vector2(Screen::width(), Screen::height()) / s, Vector2(0.f), Vector2(s)};
  }
  if (isRootCanvas) return parent;

  Vector2 anchorLow = parent.min + anchorMin * parent.size;
  Vector2 anchorSpan = (anchorMax - anchorMin) * parent.size;
  Vector2 size = anchorSpan + sizeDelta;
  // In a parent 800 wide with the default anchors, pivot and size, the pivot lands at 400 and the
  // left edge at 400 - 100 * 0.5 = 350.
  Vector2 pivotAt = anchorLow + anchorSpan * pivot + anchoredPosition;
  Vector2 scale(transform().localScale());
  // Scaling about the pivot, then the parent's own mapping onto the screen.
  return {pivotAt - size * pivot, size, parent.offset + parent.scale * (pivotAt - scale * pivotAt),
          parent.scale * scale};
}

Rect RectTransform::screenRect() const {
  Frame f = ComputeFrame();
  Vector2 a = f.offset + f.scale * f.min;
  Vector2 b = f.offset + f.scale * (f.min + f.size);
  // A negative scale swaps the corners, so they are sorted to keep width and height from going
  // negative.
  Vector2 lo = glm::min(a, b);
  Vector2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
