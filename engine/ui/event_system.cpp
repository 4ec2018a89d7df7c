/*
 * Finds the topmost widget under a pointer and turns touches into down, up and click calls.
 * Process hands a began touch to Pressed, which stores the target and its click handler in
 * presses_ under the pointer id. An ended or canceled touch goes to Released, which takes that
 * entry out again. Raycast picks the widget, then NearestHandler and Send find and call the
 * components.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/input/input_system.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// A null start gives null, so a Raycast result can be passed in unchecked.
template <class Handler>
GameObject* NearestHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// A handler may add or remove components while it runs, so the list is copied first.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
  if (!object) return;
  std::vector<std::shared_ptr<Component>> components = object->components();
  for (const auto& c : components) {
    // Tested just before each call, since an earlier handler in the list may have disabled this
    // component.
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(c.get())) call(*handler);
  }
}

struct Hit {
  int sortingOrder;
  Graphic* graphic;
};

void CollectTargets(GameObject& object, const Canvas* canvas, Vector2 point, std::vector<Hit>& hits) {
  // Returning here skips the children too, so an inactive object hides its whole subtree.
  if (!object.activeSelf() || object.isDestroyed()) return;
  // The first canvas met on the way down is the outermost; it supplies the sorting order for
  // everything below it, and its being disabled shuts off the subtree.
  if (!canvas) {
    canvas = object.GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return;
  }
  if (canvas) {
    for (Graphic* g : object.GetComponents<Graphic>()) {
      if (!g->enabled() || !g->raycastTarget) continue;
      const RectTransform* rect = g->rectTransform();
      if (rect && rect->screenRect().Contains(point)) hits.push_back({canvas->sortingOrder, g});
    }
  }
  // Children follow their parent in hits, which gives the hierarchy order Raycast relies on for
  // ties.
  for (Transform* child : object.transform().children()) CollectTargets(child->gameObject(), canvas, point, hits);
}

}  // namespace

GameObject* EventSystem::Raycast(Scenes& scenes, Vector2 screenPoint) {
  std::vector<Hit> hits;
  scenes.ForEachLoaded([&](Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
      CollectTargets(*root, nullptr, screenPoint, hits);
    }
  });
  // Later in hierarchy order is drawn later, so among equal sorting orders the last hit is on top.
  const Hit* top = nullptr;
  for (const Hit& h : hits) {
    // Only strictly lower orders are skipped: with orders 0, 2, 2, 1 the third hit wins.
    if (top && h.sortingOrder < top->sortingOrder) continue;
    if (CanvasGroup::For(h.graphic->gameObject()).blocksRaycasts) top = &h;
  }
  return top ? &top->graphic->gameObject() : nullptr;
}

void EventSystem::Process(const InputSystem& input, Scenes& scenes) {
  for (int i = 0; i < input.touchCount(); ++i) {
    Touch touch = input.GetTouch(i);
    if (touch.phase == TouchPhase::Began) {
      Pressed(touch.fingerId, touch.position, scenes);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Released(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled, scenes);
    }
  }
}

void EventSystem::Pressed(int pointerId, Vector2 position, Scenes& scenes) {
  // Drops an entry left under the same id, so a pointer has at most one press.
  std::erase_if(presses_, [pointerId](const Press& p) { return p.pointerId == pointerId; });
  GameObject* target = Raycast(scenes, position);
  if (!target) return;
  PointerEventData data{position, pointerId};
  presses_.push_back({pointerId, target, NearestHandler<IPointerClickHandler>(target)});
  Send<IPointerDownHandler>(NearestHandler<IPointerDownHandler>(target),
                            [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Released(int pointerId, Vector2 position, bool canceled, Scenes& scenes) {
  auto it =
      std::find_if(presses_.begin(), presses_.end(), [pointerId](const Press& p) { return p.pointerId == pointerId; });
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so no iterator into presses_ is held during the
  // calls.
  Press press = *it;
  presses_.erase(it);
  PointerEventData data{position, pointerId};
  Send<IPointerUpHandler>(NearestHandler<IPointerUpHandler>(press.target.get()),
                          [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = press.clickHandler.get();
  if (canceled || !clickHandler) return;
  // Compares handlers, not targets: a press on a button's label released on its image still
  // clicks.
  if (NearestHandler<IPointerClickHandler>(Raycast(scenes, position)) != clickHandler) return;
  Send<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
