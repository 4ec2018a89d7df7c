#include "game/race_ui/toast.h"

namespace game {
namespace {

// A delay of zero or less hides the message at the end of the frame instead of dividing by it.
constexpr float kInstantAlphaChange = 100.f;  // alpha per second

}  // namespace

MessageLine* MessageLine::current() { return Toast::current; }

void Toast::Awake() {
  current = this;
  _canvasGroup = GetComponentInChildren<engine::CanvasGroup>();
  toast_Text = GetComponentInChildren<engine::Text>();
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(0.f);
}

void Toast::OnDestroy() {
  if (current == this) current = nullptr;
}

void Toast::Show(const std::string& message, float hideDelay) {
  if (engine::Text* label = toast_Text.get()) ShowOn(*label, _canvasGroup.get(), message, hideDelay);
}

void Toast::ShowEnergyToast(const std::string& message, float hideDelay) {
  if (engine::Text* label = energy_Text.get()) ShowOn(*label, energyCanvasGroup.get(), message, hideDelay);
}

void Toast::ShowOn(engine::Text& label, engine::CanvasGroup* group, const std::string& message, float hideDelay) {
  label.text = message;
  if (group) group->SetAlpha(1.f);
  alphachange = hideDelay > 0.f ? 1.f / hideDelay : kInstantAlphaChange;
  StartCoroutine(Fade(group));
}

// Counted in frames, not seconds: the fade runs at the end of every frame whatever its length.
engine::Routine Toast::Fade(engine::Ref<engine::CanvasGroup> group) {
  while (group && group->alpha() > 0.f) {
    co_await engine::WaitForEndOfFrame{};
    if (engine::CanvasGroup* faded = group.get()) faded->SetAlpha(faded->alpha() - alphachange / 100.f);
  }
}

}  // namespace game
