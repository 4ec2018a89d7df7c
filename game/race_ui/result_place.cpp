/*
 * Works out the player's place afresh each time the panel is enabled and keeps no copy. The finish
 * order is asked before the label, so an outdated label cannot override a recorded finish.
 */
#include "game/race_ui/result_place.h"

#include <charconv>

#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/movements.h"

namespace game {

std::optional<int> PlayerPlace(const InGameUI& ui) {
  const Movements* player = ui.playerMovements.get();
  const auto& finished = FinishPointChecker::leaderBoardCars;
  for (size_t k = 0; player && k < finished.size(); ++k) {
    if (finished[k].get() == player) return static_cast<int>(k) + 1;
  }
  const engine::Text* label = ui.positionText2.get();
  int shown = 0;
  if (!label) return std::nullopt;
  const char* end = label->text.data() + label->text.size();
  const auto [stop, error] = std::from_chars(label->text.data(), end, shown);
  // The whole label must be a number of 1 or more: "3" gives 3, while "3rd", "0" and an empty
  // label give no place.
  if (error != std::errc{} || stop != end || shown < 1) return std::nullopt;
  return shown;
}

std::string PlaceText(int place) { return std::to_string(place) + Movements::OrdinalSuffix(place); }

void ResultPlace::OnEnable() {
  engine::Text* label = placeText.get();
  if (!label) return;
  const InGameUI* ui = InGameUI::instance;
  const std::optional<int> place = ui ? PlayerPlace(*ui) : std::nullopt;
  label->text = place ? PlaceText(*place) : "";
}

}  // namespace game
