/*
 * Sweeps a translucent bar across the widget by tweening its anchors. Play creates or reuses the
 * bar, shows it and restarts the tween, which hides the bar again on completion.
 */
#include "sdk/ui_effects/ui_shiny.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace sdk {
namespace {

constexpr float kStreakWidth = 0.12f;  // share of the widget's width
const engine::Color kStreakColor{1.f, 1.f, 1.f, 0.35f};

void PlaceStreak(engine::RectTransform& rect, float progress) {
  // Starts and ends just outside the widget: progress 0 spans -0.12 to 0, progress 1 spans 1 to
  // 1.12. Anchors are shares of the parent, so the sweep fits any widget size.
  const float left = -kStreakWidth + progress * (1.f + kStreakWidth);
  rect.anchorMin = {left, 0.f};
  rect.anchorMax = {left + kStreakWidth, 1.f};
  rect.sizeDelta = {0.f, 0.f};
}

}  // namespace

void UIShiny::Play() {
  if (!streak) {
    engine::GameObject& object = engine::CreateGameObject("Shine", &transform());
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    image.color = kStreakColor;
    image.raycastTarget = false;
    streak = image;
  }
  engine::Image* image = streak.get();
  engine::GameObject& object = image->gameObject();
  object.SetActive(true);
  // A sweep still running would otherwise move the same bar alongside the new one.
  engine::Tween::Cancel(object);
  // The callbacks look the bar up through this reference at each step and do nothing once it is
  // gone.
  engine::Ref<engine::Image> shown = streak;
  engine::Tween::Value(object, 0.f, 1.f, seconds, engine::Ease::InOutSine, [this, shown](float t) {
    progress_ = t;
    if (engine::Image* bar = shown.get()) {
      if (auto* rect = bar->GetComponent<engine::RectTransform>()) PlaceStreak(*rect, t);
    }
  }).OnComplete([shown] {
    if (engine::Image* bar = shown.get()) bar->gameObject().SetActive(false);
  });
}

}  // namespace sdk
