#pragma once
// What the canvases of the loaded scenes show, in drawing order: root canvases by sorting order (the
// persistent scene's first, then hierarchy order, among equal orders), and inside a canvas each widget
// before its children, siblings in order. Inactive objects, disabled graphics and canvases, and fully
// transparent graphics are left out. A button that cannot be pressed fades itself and what it holds by
// its disabled alpha.
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;
class Scenes;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  Rect rect;          // screen pixels, origin lower-left
  float alpha = 1.f;  // the graphic's colour alpha times its canvas groups' alpha and its buttons' fade
  float scale = 1.f;  // screen pixels a canvas unit
};

std::vector<UiDrawItem> CollectUiDrawList(Scenes& scenes);

}  // namespace engine
