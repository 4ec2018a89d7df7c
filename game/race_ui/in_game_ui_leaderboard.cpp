// Every car's place, from the path it still has to cover, and the player's own place, which also counts
// the cars that finished and left the race.
#include <algorithm>
#include <string>

#include "engine/scene/find_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/finish_point_checker.h"

namespace game {
namespace {

constexpr float kFirstUpdateDelaySeconds = 1.5f;
constexpr float kUpdateIntervalSeconds = 0.5f;

}  // namespace

engine::Routine InGameUI::UpdateLeaderBoard() {
  // Places are first computed once the delay has passed and Movements::Moving is set, checked
  // every half second. After that the loop has no exit of its own and refreshes the places twice a
  // second.
  co_await engine::WaitForSeconds{kFirstUpdateDelaySeconds};
  while (!Movements::Moving) co_await engine::WaitForSeconds{kUpdateIntervalSeconds};
  while (true) {
    RebuildLeaderboard(true);
    // Ascending by path still to go, so index 0 is the leader. ShowCarPositions turns indexes into
    // places and therefore has to run after this sort; the stable sort keeps tied cars in the
    // order they were found.
    std::stable_sort(leaderboard.begin(), leaderboard.end(),
                     [](const Leaderboard& a, const Leaderboard& b) { return a.distance < b.distance; });
    ShowCarPositions();
    ShowPlayerPosition();
    co_await engine::WaitForSeconds{kUpdateIntervalSeconds};
  }
}

// Both lists are rebuilt from the scene on each pass, so a car that is no longer found drops out.
// A car at 120 on a path of 500 gets distance 380. Without position labels, positionText stays
// null and ShowCarPositions writes no number for the car.
void InGameUI::RebuildLeaderboard(bool withPositionLabels) {
  leaderboard.clear();
  allMovements.clear();
  for (Movements* car : engine::FindObjectsOfType<Movements>()) {
    allMovements.emplace_back(car);
    leaderboard.push_back({.obj = car->gameObject(),
                           .carName = car->name(),
                           .distance = car->totalPathLength - car->currentPathPosition,
                           .movement = car,
                           .positionText = withPositionLabels ? car->trackPosition : nullptr,
                           .sfx = {}});
  }
}

void InGameUI::ShowCarPositions() {
  for (size_t i = 0; i < leaderboard.size(); ++i) {
    Leaderboard& entry = leaderboard[i];
    const int position = static_cast<int>(i) + 1;
    entry.sfx = Movements::OrdinalSuffix(position);
    Movements* car = entry.movement.get();
    if (engine::Text* label = entry.positionText.get()) label->text = std::to_string(position);
    if (car && car->sfxPosition) car->sfxPosition->text = entry.sfx;
  }
}

void InGameUI::ShowPlayerPosition() {
  // Stays 1 when the leaderboard is empty. If the list has cars but the player's is not among
  // them, the function returns and the labels keep their last text.
  int position = 1;
  if (!leaderboard.empty()) {
    const Movements* player = playerMovements.get();
    if (!player) return;
    const engine::GameObject* playerObject = &player->gameObject();
    const auto own = std::find_if(leaderboard.begin(), leaderboard.end(),
                                  [playerObject](const Leaderboard& e) { return e.obj.get() == playerObject; });
    if (own == leaderboard.end()) return;
    const float distance = own->distance;
    // Only cars strictly closer to the goal count, so ties share a place: distances 100, 100 and
    // 250 give places 1, 1 and 3, whereas the cars' own labels read 1, 2 and 3.
    position = 1 + static_cast<int>(std::count_if(leaderboard.begin(), leaderboard.end(),
                                                  [distance](const Leaderboard& e) { return e.distance < distance; }));
    const auto& finished = FinishPointChecker::leaderBoardCars;
    for (const engine::Ref<Movements>& ref : finished) {
      const Movements* car = ref.get();
      if (!car) continue;
      // A finished car that is still in the leaderboard was already counted above; this check
      // keeps it from pushing the player down twice.
      const bool listed = std::any_of(leaderboard.begin(), leaderboard.end(),
                                      [car](const Leaderboard& e) { return e.movement.get() == car; });
      if (!listed && distance > car->totalPathLength - car->currentPathPosition) ++position;
    }
    // Once the player is in the finish list, the order of arrival replaces the computed place:
    // index 2 means third, whatever the distances say.
    for (size_t k = 0; k < finished.size(); ++k) {
      if (finished[k].get() == player) position = static_cast<int>(k) + 1;
    }
  }
  if (engine::Text* suffix = positionText3.get()) suffix->text = Movements::OrdinalSuffix(position);
  if (engine::Text* number = positionText2.get()) number->text = std::to_string(position);
}

}  // namespace game
