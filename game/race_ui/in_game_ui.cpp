#include "game/race_ui/in_game_ui.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void InGameUI::Awake() { instance = this; }

void InGameUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InGameUI::Initialize() {
  if (engine::Button* button = startButton.get()) button->gameObject().SetActive(true);
  if (engine::Button* button = mushroomButton.get()) button->gameObject().SetActive(false);
  if (engine::Text* label = mushroomCountText.get()) label->text = "x" + std::to_string(mushroomCount);
}

void InGameUI::StartButtonUI() { Initialize(); }

void InGameUI::End(float) {
  if (invokeLevelComplete || invokeLevelFails) {
    engine::Logger::LogError("calling twice level fails");
    return;
  }
  invokeLevelFails = true;
  gameEnded = true;
}

void InGameUI::Complete() {
  if (invokeLevelComplete || invokeLevelFails) {
    engine::Logger::LogError("calling twice level complete");
    return;
  }
  invokeLevelComplete = true;
  gameEnded = true;
}

}  // namespace game
