#include "game/race_ui/canvas_scale_to_width.h"

#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace game {
namespace {

constexpr float kReferenceAspect = 1.5f;
constexpr float kWideMatch = 0.5f;
constexpr float kNarrowMatch = 0.2f;

}  // namespace

void CanvasScaleToWidth::Start() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler || engine::Screen::height() <= 0) return;
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // An aspect of exactly 1.5 keeps the match set in the scene.
  if (aspect > kReferenceAspect) scaler->SetMatchWidthOrHeight(kWideMatch);
  if (aspect < kReferenceAspect) scaler->SetMatchWidthOrHeight(kNarrowMatch);
}

}  // namespace game
