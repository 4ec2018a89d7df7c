/*
 * Turns an Escape press into a click on one button at most. The pause panel is checked first, so
 * while it is up the pause button cannot fire.
 */
#include "game/race_ui/race_keys.h"

#include "engine/input/input.h"

namespace game {

bool PressButton(engine::Button* button) {
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
  button->onClick.Invoke();
  return true;
}

void RaceKeys::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  const engine::GameObject* panel = pausePanel.get();
  if (panel && panel->activeInHierarchy()) {
    PressButton(resumeButton.get());
    return;
  }
  PressButton(pauseButton.get());
}

}  // namespace game
