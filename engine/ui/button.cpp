/*
 * Passes a click on to the onClick listeners only while the button itself, its component state and
 * its canvas groups all allow it.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::For(gameObject()).interactable;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
