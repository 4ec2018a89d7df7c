#pragma once
// ESC in the menus asks before the game closes: the first press shows the question, a second press or
// "Stay" puts it away, "Quit" closes the game.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class QuitConfirmation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // the question with its two buttons

  void Update() override;

  void Ask();
  void Stay();
  static void Quit();
};

}  // namespace game
