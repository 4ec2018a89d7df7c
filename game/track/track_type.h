#pragma once
// The slide module kinds. The values are stored in the level catalogue and the module templates bear the
// member names, so neither may change.
#include <optional>
#include <string_view>

namespace game {

enum class TrackType : int {
  Curve_Veriation_1 = 0,
  Curve_Veriation_4 = 1,
  Curve_Veriation_5 = 2,
  Spiral_1 = 3,
  Spiral_2 = 4,
  Spiral_3 = 5,
  StraightWay_3 = 6,
  StraightWay_4 = 7,
  StraightWay_5 = 8,
  Turn_Right = 9,
  Turn_Right3_01 = 10,
  Turn_Right_2 = 11,
  U_Turn = 12,
};

inline constexpr int kTrackTypeCount = 13;

// The member name ("Spiral_1").
std::string_view ToString(TrackType type);
// The kind whose member name is exactly `name`.
std::optional<TrackType> ParseTrackType(std::string_view name);
// A kind counts as a spiral when its member name contains "Spiral".
bool IsSpiral(TrackType type);

}  // namespace game
