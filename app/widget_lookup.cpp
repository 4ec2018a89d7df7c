/*
 * Finds widgets by name, reads their text and works out whether and where a person could tap them.
 * Every search runs through ForEachWidget, which passes on the objects that IsWidget accepts;
 * FindWidgets narrows these by name, ShownWidgets by activity and IsListed. AimTap starts from
 * FindWidgets and drops candidates in stages, so the first stage that leaves none decides the
 * problem it reports. The results are plain pointers into the scenes, and nothing here keeps the
 * objects alive.
 */
#include "app/widget_lookup.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::GameObject;

bool IsWidget(const GameObject& object) {
  return !object.isDestroyed() && object.GetComponent<engine::RectTransform>() && engine::Canvas::RootOf(object);
}

bool HasPointerHandler(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& component) {
    // One enabled component with one of the three interfaces is enough. The cast works at run time
    // because the interfaces are not part of the component's static type.
    return component->isActiveAndEnabled() && (dynamic_cast<const engine::IPointerDownHandler*>(component.get()) ||
                                               dynamic_cast<const engine::IPointerUpHandler*>(component.get()) ||
                                               dynamic_cast<const engine::IPointerClickHandler*>(component.get()));
  });
}

bool IsCaption(const GameObject& object) {
  // The search starts at the parent, so a text on the button's own object is no caption here;
  // IsListed has already accepted that object for its button. A root object has no parent and is
  // never a caption.
  const engine::Transform* parent = object.transform().parent();
  return parent && parent->gameObject().GetComponentInParent<engine::Button>();
}

bool IsListed(const GameObject& object) {
  if (object.GetComponent<engine::Button>() || HasPointerHandler(object)) return true;
  return object.GetComponent<engine::Text>() && !IsCaption(object);
}

bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  // The object itself counts as within, so a hit on a button or on the label below it both match
  // the button. A null object gives false.
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &ancestor) return true;
  }
  return false;
}

TapAim Refused(TapAim::Problem problem) {
  TapAim aim;
  aim.problem = problem;
  return aim;
}

template <class Visit>
void ForEachWidget(engine::Scenes& scenes, Visit&& visit) {
  scenes.ForEachLoaded([&](engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (IsWidget(*object)) visit(*object);
    }
  });
}

}  // namespace

std::vector<GameObject*> FindWidgets(engine::Scenes& scenes, std::string_view name) {
  std::vector<GameObject*> found;
  ForEachWidget(scenes, [&](GameObject& widget) {
    if (widget.name() == name) found.push_back(&widget);
  });
  return found;
}

std::optional<std::string> WidgetText(const GameObject& widget) {
  const engine::Text* label = widget.GetComponent<engine::Text>();
  // A disabled label on the widget itself gives way to one found by the search inside it. Finding
  // none returns nullopt, which differs from a label whose text is empty.
  if (!label || !label->enabled()) label = widget.GetComponentInChildren<engine::Text>();
  if (!label) return std::nullopt;
  return label->text;
}

bool IsInteractable(const GameObject& widget) {
  // A button decides alone: when it is not interactable, a pointer handler on the same object does
  // not change the answer.
  if (const engine::Button* button = widget.GetComponent<engine::Button>()) return button->IsInteractable();
  return HasPointerHandler(widget);
}

std::vector<WidgetView> ShownWidgets(engine::Scenes& scenes) {
  std::vector<WidgetView> shown;
  ForEachWidget(scenes, [&](GameObject& widget) {
    if (widget.activeInHierarchy() && IsListed(widget)) {
      shown.push_back({widget.name(), WidgetText(widget), IsInteractable(widget)});
    }
  });
  return shown;
}

TapAim AimTap(engine::Scenes& scenes, std::string_view name) {
  std::vector<GameObject*> candidates = FindWidgets(scenes, name);
  if (candidates.empty()) return Refused(TapAim::Problem::Unknown);
  // Inactive namesakes go first, so with one inactive widget and one active but disabled button of
  // the same name the answer is NotInteractable, not Inactive.
  std::erase_if(candidates, [](const GameObject* widget) { return !widget->activeInHierarchy(); });
  if (candidates.empty()) return Refused(TapAim::Problem::Inactive);
  const auto target = std::find_if(candidates.begin(), candidates.end(),
                                   [](const GameObject* widget) { return IsInteractable(*widget); });
  if (target == candidates.end()) return Refused(TapAim::Problem::NotInteractable);

  // The rect transform needs no null check, since IsWidget let through only objects that have one.
  const engine::Rect area = (*target)->GetComponent<engine::RectTransform>()->screenRect();
  TapAim aim;
  aim.at = {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
  // A person's finger lands on whatever is drawn on top there.
  const GameObject* hit = engine::EventSystem::Raycast(scenes, aim.at);
  // Only the first interactable candidate is tried, even if a later namesake lies uncovered. A
  // covered aim still carries its point in `at`.
  if (!IsWithin(hit, **target)) {
    aim.problem = TapAim::Problem::Covered;
    aim.coveredBy = hit ? hit->name() : "";
  }
  return aim;
}

}  // namespace app
