#pragma once
// Keys at a desk during a race: ESC presses the pause button while it is on screen, and with the pause
// panel up, its resume button. The buttons do the work, so a key does just what the tap would.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace game {

class RaceKeys : public engine::Component {
 public:
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::Button> resumeButton;

  void Update() override;
};

// Presses `button` as a tap would: only while it is on screen and interactable. True when it was.
bool PressButton(engine::Button* button);

}  // namespace game
