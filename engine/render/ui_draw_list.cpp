/*
 * Finds the canvases of the loaded scenes, gathers the visible graphics under each into a run, and
 * joins the runs by sorting order into one list. Within a run a parent comes before its children,
 * and siblings keep their order, so drawing from front to back of the list puts children on top.
 * Inactive or destroyed objects cut off their whole subtree.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

struct CanvasRun {
  int sortingOrder;
  std::vector<UiDrawItem> items;
};

// `fade` is what the buttons above the object that cannot be pressed make of its alpha.
void CollectWidgets(const GameObject& object, float scale, float fade, std::vector<UiDrawItem>& items) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (const Button* button = object.GetComponent<Button>(); button && !button->IsInteractable()) {
    // Passed down by value, so it reaches the children but not the siblings, and nested buttons
    // multiply: 0.5 inside 0.5 leaves 0.25.
    fade *= button->disabledAlpha;
  }
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    const RectTransform* rect = g->rectTransform();
    if (!g->enabled() || !rect) continue;
    const float alpha = g->color.a * CanvasGroup::For(object).alpha * fade;
    if (alpha > 0.f) items.push_back({g, rect->screenRect(), alpha, scale});
  }
  for (const Transform* child : object.transform().children()) CollectWidgets(child->gameObject(), scale, fade, items);
}

void FindCanvases(const GameObject& object, std::vector<CanvasRun>& runs) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    // A disabled canvas hides everything below it, nested canvases included.
    if (!canvas->enabled()) return;
    CanvasRun run{canvas->sortingOrder, {}};
    // The search ends here, so a canvas nested in this one joins this run, with this scale and
    // sorting order.
    CollectWidgets(object, canvas->scaleFactor(), 1.f, run.items);
    runs.push_back(std::move(run));
    return;
  }
  for (const Transform* child : object.transform().children()) FindCanvases(child->gameObject(), runs);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(Scenes& scenes) {
  std::vector<CanvasRun> runs;
  scenes.ForEachLoaded([&](Scene& scene) {
    for (const GameObject* root : scene.GetRootGameObjects()) FindCanvases(*root, runs);
  });
  // Stable, so canvases of equal order stay in the order they were found.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const CanvasRun& a, const CanvasRun& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<UiDrawItem> items;
  for (CanvasRun& run : runs) items.insert(items.end(), run.items.begin(), run.items.end());
  return items;
}

}  // namespace engine
