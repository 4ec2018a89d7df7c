/*
 * Slides a panel between its resting height and kDrop below it, in on enable and out on SlideOut,
 * always from the position Awake recorded.
 */
#include "game/race_ui/panel_animation.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

void PanelAnimation::Awake() {
  if (const auto* rect = GetComponent<engine::RectTransform>()) rest_ = rect->anchoredPosition;
}

void PanelAnimation::OnEnable() { Slide(rest_.y - kDrop, rest_.y, nullptr); }

void PanelAnimation::SlideOut(std::function<void()> done) { Slide(rest_.y, rest_.y - kDrop, std::move(done)); }

void PanelAnimation::Slide(float from, float to, std::function<void()> done) {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) {
    // With nothing to move, done still runs, so a caller waiting for the slide-out can carry on.
    if (done) done();
    return;
  }
  // Ends a slide still running, so two tweens never write the position at once.
  engine::Tween::Cancel(gameObject());
  engine::Ref<engine::RectTransform> moved(rect);
  const float x = rest_.x;
  auto handle = engine::Tween::Value(gameObject(), from, to, seconds, engine::Ease::Linear, [moved, x](float y) {
    if (engine::RectTransform* target = moved.get()) target->anchoredPosition = {x, y};
  });
  if (done) handle.OnComplete(std::move(done));
}

}  // namespace game
