#pragma once
// The player's place on a result panel, written as it is read out: "3rd".
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace game {

class InGameUI;

// The place the race screen gives the player: its index in the finish order once it has crossed the
// line, else the number on the position label; empty when neither says.
std::optional<int> PlayerPlace(const InGameUI& ui);

// The number with the race screen's ordinal suffix: 1st, 2nd, 3rd, 4th, 11th.
std::string PlaceText(int place);

// On a result panel: each time the panel comes up, `placeText` shows the player's place.
class ResultPlace : public engine::Component {
 public:
  engine::Ref<engine::Text> placeText;

  void OnEnable() override;
};

}  // namespace game
