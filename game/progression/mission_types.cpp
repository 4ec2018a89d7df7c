/*
 * Converts missions to and from their names through one shared table, so both directions agree on
 * the spelling.
 */
#include "game/progression/mission_types.h"

#include "engine/content/enum_names.h"

namespace game {

std::string_view ToString(Mission mission) { return engine::EnumName(kMissionNames, mission); }
std::optional<Mission> ParseMission(std::string_view name) {
  return engine::ParseEnumName<Mission>(kMissionNames, name);
}

}  // namespace game
