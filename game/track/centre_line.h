#pragma once
// The centre line of a module, from its pieces: flat curves in plan and a smooth height profile that
// meets every piece's drop and leaves both ends at the join grade. Distances run from the upstream end;
// positions are in the module's space, whose origin is the downstream end with the flow along +Z there.
#include <vector>

#include "engine/core/math.h"
#include "game/track/module_catalogue.h"

namespace game {

struct CentreLinePoint {
  engine::Vector3 position{0.f};
  float heading = 0.f;  // the flow's yaw, degrees

  // Level, to the right of the flow.
  engine::Vector3 right() const;
};

class CentreLine {
 public:
  CentreLine(const std::vector<ModulePiece>& pieces, float joinGrade);

  float length() const { return length_; }
  // `distance` is clamped to the line.
  CentreLinePoint At(float distance) const;

 private:
  struct Segment {
    ModulePiece piece;
    float start = 0.f;       // distance from the upstream end
    float x = 0.f, z = 0.f;  // plan position where it starts, before reframing
    float heading = 0.f;     // radians, before reframing
    float height = 0.f;
    float startGrade = 0.f, endGrade = 0.f;
  };

  CentreLinePoint Unframed(const Segment& segment, float along) const;

  std::vector<Segment> segments_;
  float length_ = 0.f;
  CentreLinePoint end_;  // downstream end before reframing
};

}  // namespace game
