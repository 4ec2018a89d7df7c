#pragma once
// A clickable widget: a click on it (or on a widget inside it) calls the onClick listeners while it is
// interactable.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  Ref<Image> targetGraphic;  // the image that shows the button's state; the object's own by default
  // The alpha the button and everything inside it are drawn with while it cannot be pressed; 1 keeps
  // the look of a locked button the same as a live one.
  float disabledAlpha = 1.f;

  // Interactable, active and enabled, and allowed by every canvas group above it.
  bool IsInteractable() const;

  void Awake() override;
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
