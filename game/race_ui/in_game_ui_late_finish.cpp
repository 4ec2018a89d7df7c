// Whether the player's arrival at the goal pool completes the race or comes too late.
#include "engine/core/time.h"
#include "game/race_ui/in_game_ui.h"

namespace game {
namespace {

// The slowest car of the garage at its base speed, units per second.
constexpr float kParSpeed = 10.f;  // units per second
// An unsteered car needs up to a third more than par (the start-up ramp, bends, bumps from other cars);
// a race half as long again was lost to crashes, respawns and hits.
constexpr float kLateAfterPar = 1.5f;

}  // namespace

float InGameUI::RaceTimeLimit(float pathLength) { return kLateAfterPar * pathLength / kParSpeed; }

bool InGameUI::FinishedLate() const {
  const Movements* player = playerMovements.get();
  return player && engine::Time::time() - raceStartedAt_ > RaceTimeLimit(player->totalPathLength);
}

void InGameUI::PlayerReachedGoal() {
  if (FinishedLate()) {
    EndLateFail();
  } else {
    Complete();
  }
}

}  // namespace game
