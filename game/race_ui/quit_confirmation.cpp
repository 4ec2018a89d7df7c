/*
 * Polls Escape each frame and decides between Ask and Stay from the panel's own active flag, so no
 * separate open state can drift from it. Without a panel, Escape does nothing.
 */
#include "game/race_ui/quit_confirmation.h"

#include "engine/device/application.h"
#include "engine/input/input.h"

namespace game {

void QuitConfirmation::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  const engine::GameObject* question = panel.get();
  question && question->activeSelf() ? Stay() : Ask();
}

void QuitConfirmation::Ask() {
  if (engine::GameObject* question = panel.get()) question->SetActive(true);
}

void QuitConfirmation::Stay() {
  if (engine::GameObject* question = panel.get()) question->SetActive(false);
}

void QuitConfirmation::Quit() { engine::Application::Quit(); }

}  // namespace game
