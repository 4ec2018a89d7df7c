/*
 * Combines the canvas groups from an object up to the root into one result, starting from fully
 * opaque and unlocked. Two groups with alpha 0.5 give 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/fraction.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = ToFraction(alpha); }

CanvasGroup::Combined CanvasGroup::For(const GameObject& object) {
  Combined combined;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      combined.alpha *= group->alpha_;
      combined.interactable = combined.interactable && group->interactable;
      combined.blocksRaycasts = combined.blocksRaycasts && group->blocksRaycasts;
      // The object's other groups still count; the walk stops only after all of them.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return combined;
}

}  // namespace engine
