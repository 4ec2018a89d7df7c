/*
 * Translates track kinds to names and back through one shared table, whose names are also what the
 * slide builders compare with template names.
 */
#include "game/track/track_type.h"

#include "engine/content/enum_names.h"

namespace game {
namespace {

constexpr std::array<std::string_view, kTrackTypeCount> kNames{
    "Curve_Veriation_1",
    "Curve_Veriation_4",
    "Curve_Veriation_5",
    "Spiral_1",
    "Spiral_2",
    "Spiral_3",
    "StraightWay_3",
    "StraightWay_4",
    "StraightWay_5",
    "Turn_Right",
    "Turn_Right3_01",
    "Turn_Right_2",
    "U_Turn",
};

}  // namespace

std::string_view ToString(TrackType type) { return engine::EnumName(kNames, type); }

std::optional<TrackType> ParseTrackType(std::string_view name) {
  return engine::ParseEnumName<TrackType>(kNames, name);
}

// Goes by the name alone, so a new kind counts as a spiral once its name contains that word.
bool IsSpiral(TrackType type) { return ToString(type).find("Spiral") != std::string_view::npos; }

}  // namespace game
