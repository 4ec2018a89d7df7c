#pragma once
// A place on a module kept free for what other game code puts there later: an obstacle, a prop, a hurdle
// set, a jump kicker or a tutorial trigger. Templates leave an empty object named "Spot_" + the kind.
#include <optional>
#include <string_view>

namespace game {

enum class SpotKind { obstacle, prop, hurdle, jumpKicker, tutorialSwipe, tutorialFlight };

std::string_view ToString(SpotKind kind);
std::optional<SpotKind> ParseSpotKind(std::string_view name);

struct ModuleSpot {
  SpotKind kind = SpotKind::obstacle;
  float at = 0.f;      // fraction of the module's centre line, from its upstream end
  float offset = 0.f;  // sideways from the centre line, positive to the right of the flow
};

}  // namespace game
