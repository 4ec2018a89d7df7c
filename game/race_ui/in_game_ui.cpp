#include "game/race_ui/in_game_ui.h"

#include <string>

namespace game {

void InGameUI::Awake() { instance = this; }

void InGameUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InGameUI::Initialize() {
  if (engine::GameObject* button = startButton.get()) button->SetActive(true);
  if (engine::GameObject* button = mushroomButton.get()) button->SetActive(false);
  if (engine::Text* label = mushroomCountText.get()) label->text = "x" + std::to_string(mushroomCount);
}

void InGameUI::StartButtonUI() { Initialize(); }

}  // namespace game
