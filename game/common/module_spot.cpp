/*
 * Converts spot kinds to their names and back through one shared table.
 */
#include "game/common/module_spot.h"

#include <array>

#include "engine/content/enum_names.h"

namespace game {
namespace {

// Entries must keep SpotKind's order; a missing one would still compile and leave an empty name at
// the end.
constexpr std::array<std::string_view, 6> kNames{"obstacle",   "prop",          "hurdle",
                                                 "jumpKicker", "tutorialSwipe", "tutorialFlight"};

}  // namespace

std::string_view ToString(SpotKind kind) { return engine::EnumName(kNames, kind); }

std::optional<SpotKind> ParseSpotKind(std::string_view name) { return engine::ParseEnumName<SpotKind>(kNames, name); }

}  // namespace game
