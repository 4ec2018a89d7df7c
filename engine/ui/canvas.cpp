/*
 * Finds a widget's outermost canvas and its scale; a missing or disabled scaler counts as 1.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/canvas_scaler.h"

namespace engine {

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ComputeScaleFactor() : 1.f;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Each canvas found replaces the previous one, so the last, outermost one wins.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

}  // namespace engine
