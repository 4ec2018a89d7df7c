#pragma once
// A numeric countdown shown once, a second after the scene starts. It starts nothing itself.
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace game {

class CountdownController : public engine::Component {
 public:
  engine::Ref<engine::Text> countdownText;
  float countdownDuration = 1.f;  // seconds per count
  int startingCountdownValue = 3;
  engine::Ref<engine::GameObject> counterCanvas;

  void Start() override;
  void StartGame() {}

 private:
  engine::Routine Countdown();
};

}  // namespace game
