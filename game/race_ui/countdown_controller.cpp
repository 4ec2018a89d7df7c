/*
 * Runs one coroutine from Start that reveals a label, writes falling numbers into it and hides it
 * again.
 */
#include "game/race_ui/countdown_controller.h"

#include <string>

namespace game {
namespace {

constexpr float kFirstDelaySeconds = 1.f;

void Show(engine::Text* label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

}  // namespace

void CountdownController::Start() { StartCoroutine("Countdown", Countdown()); }

engine::Routine CountdownController::Countdown() {
  co_await engine::WaitForSeconds{kFirstDelaySeconds};
  Show(countdownText.get(), true);
  // Zero is shown too: from 3 the label reads 3, 2, 1, 0, each for countdownDuration.
  for (int value = startingCountdownValue; value >= 0; --value) {
    if (engine::Text* label = countdownText.get()) label->text = std::to_string(value);
    co_await engine::WaitForSeconds{countdownDuration};
  }
  Show(countdownText.get(), false);
}

}  // namespace game
