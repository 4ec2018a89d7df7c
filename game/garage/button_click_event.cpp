/*
 * Animates a press: pointer down starts the shrink, and pointer up cancels it and springs back
 * from whatever size it has reached. The isDown flag keeps a second press from restarting the
 * shrink before the release.
 */
#include "game/garage/button_click_event.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace game {

engine::GameObject* ButtonClickEvent::Animated() const {
  engine::GameObject* custom = customTransform.get();
  return custom ? custom : &gameObject();
}

void ButtonClickEvent::Start() {
  if (!customTransform) customTransform = gameObject();
  // Taken before any press, so a release returns to the scale the button was laid out with.
  startScale = Animated()->transform().localScale();
}

void ButtonClickEvent::OnPointerDown(const engine::PointerEventData& /*data*/) {
  if (isDown) return;
  isDown = true;
  // The tween can outlive this component, so its callback holds a checked reference instead of
  // `this`.
  engine::Ref<ButtonClickEvent> self(this);
  engine::GameObject& target = *Animated();
  engine::Tween::Cancel(target);
  engine::Tween::Scale(target, targetScale, speed, EaseType).SetIgnoreTimeScale(true).OnComplete([self] {
    if (ButtonClickEvent* event = self.get()) event->Release();
  });
}

void ButtonClickEvent::OnPointerUp(const engine::PointerEventData& /*data*/) {
  if (isUp) return;
  isUp = true;
  Release();
}

// Only once the finger is up: a press still held stays squashed.
void ButtonClickEvent::Release() {
  if (!isUp) return;
  isClicked = true;
  isDown = false;
  isUp = false;
  engine::GameObject& target = *Animated();
  engine::Tween::Cancel(target);
  engine::Tween::Scale(target, startScale, speed, EaseType).SetIgnoreTimeScale(true);
}

void ButtonClickEvent::ClearClick() {
  const engine::Button* button = GetComponent<engine::Button>();
  // A button that is not interactable leaves isClicked set; an object without a Button clears it.
  if (isClicked && (!button || button->IsInteractable())) isClicked = false;
}

void ButtonClickEvent::OnPointerClick(const engine::PointerEventData& /*data*/) { ClearClick(); }

void ButtonClickEvent::CallButtonClickEvent() {
  isClicked = true;
  ClearClick();
}

}  // namespace game
