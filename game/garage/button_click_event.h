#pragma once
// The squash of a pressed button: it shrinks while held and springs back on release, on real time so it
// works while the game is paused. The button's own click listeners do the work.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class ButtonClickEvent : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
 public:
  engine::Ease EaseType = engine::Ease::OutBounce;
  engine::Ref<engine::GameObject> customTransform;  // the button's own when not set
  engine::Vector3 targetScale{0.7f};
  float speed = 0.05f;  // seconds of each half of the press
  engine::Vector3 startScale{1.f};
  bool isDown = false, isUp = false, isClicked = false;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  void CallButtonClickEvent();

 private:
  void Release();
  void ClearClick();
  engine::GameObject* Animated() const;
};

}  // namespace game
