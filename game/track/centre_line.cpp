/*
 * Lays the pieces end to end in a frame that starts at the upstream end, and converts to the
 * module's frame only when a point is asked for. The constructor chains plan positions first, then
 * settles the grades at the joints and records the downstream end; At picks a segment, evaluates
 * it with Unframed and reframes the result by that stored end.
 */
#include "game/track/centre_line.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

namespace {

// Keeps the profile monotonic between pieces of different steepness.
float HarmonicMean(float a, float b) { return a + b > 0.f ? 2.f * a * b / (a + b) : 0.f; }

}  // namespace

Vector3 CentreLinePoint::right() const {
  const float yaw = heading * engine::Mathf::Deg2Rad;
  return {std::cos(yaw), 0.f, -std::sin(yaw)};
}

CentreLine::CentreLine(const std::vector<ModulePiece>& pieces, float joinGrade) {
  Segment next;
  for (const ModulePiece& piece : pieces) {
    // Lengths are divided by later, so an empty piece is left out whole, its drop included.
    if (piece.Length() <= 0.f) continue;
    next.piece = piece;
    segments_.push_back(next);
    // The grades are not known yet, so only this point's plan position and heading are used; the
    // height steps down by the drop instead.
    const CentreLinePoint end = Unframed(next, piece.Length());
    next.start += piece.Length();
    next.x = end.position.x;
    next.z = end.position.z;
    next.heading = end.heading * engine::Mathf::Deg2Rad;
    next.height -= piece.drop;
  }
  length_ = next.start;
  const auto grade = [](const Segment& s) { return s.piece.drop / s.piece.Length(); };
  for (size_t i = 0; i < segments_.size(); ++i) {
    // Grades of 0.1 and 0.3 meet at 0.15, nearer the gentler one; beside a flat piece the joint is
    // flat.
    const float before = i == 0 ? joinGrade : HarmonicMean(grade(segments_[i]), grade(segments_[i - 1]));
    segments_[i].startGrade = before;
    if (i > 0) segments_[i - 1].endGrade = before;
  }
  if (!segments_.empty()) {
    segments_.back().endGrade = joinGrade;
    end_ = Unframed(segments_.back(), segments_.back().piece.Length());
  }
}

CentreLinePoint CentreLine::At(float distance) const {
  if (segments_.empty()) return {};
  distance = std::clamp(distance, 0.f, length_);
  // Finds the first segment starting beyond the distance, then steps back one, so a joint belongs
  // to the downstream piece.
  auto segment = std::upper_bound(segments_.begin(), segments_.end(), distance,
                                  [](float d, const Segment& s) { return d < s.start; });
  if (segment != segments_.begin()) --segment;
  const CentreLinePoint raw = Unframed(*segment, distance - segment->start);

  // Turn and shift so the downstream end sits at the origin flowing along +Z.
  const engine::Quaternion unturn = engine::Quat::Euler(0.f, -end_.heading, 0.f);
  CentreLinePoint point;
  point.position = engine::Quat::Rotate(unturn, raw.position - end_.position);
  point.heading = raw.heading - end_.heading;
  return point;
}

CentreLinePoint CentreLine::Unframed(const Segment& segment, float along) const {
  const ModulePiece& piece = segment.piece;
  const float length = piece.Length();
  CentreLinePoint point;
  float heading = segment.heading;
  float x = segment.x, z = segment.z;
  if (piece.kind == PieceKind::Arc) {
    // Signed, so a positive turn bends from +Z towards +X; it must not be zero, as the plan
    // offsets divide by it. From heading 0, 90 degrees over 31.4 units gives a radius of 20 and
    // ends 20 along both axes.
    const float curvature = piece.turn * engine::Mathf::Deg2Rad / length;
    heading += curvature * along;
    x += (std::cos(segment.heading) - std::cos(heading)) / curvature;
    z += (std::sin(heading) - std::sin(segment.heading)) / curvature;
  } else {
    x += std::sin(heading) * along;
    z += std::cos(heading) * along;
  }
  // Cubic Hermite from the start height to the piece's drop, with the grades at both ends as slopes.
  const float u = along / length;
  const float u2 = u * u, u3 = u2 * u;
  // Grades count downhill as positive, so their terms are subtracted, and length scales them
  // because u runs from 0 to 1.
  const float height = (2.f * u3 - 3.f * u2 + 1.f) * segment.height -
                       (u3 - 2.f * u2 + u) * length * segment.startGrade +
                       (3.f * u2 - 2.f * u3) * (segment.height - piece.drop) - (u3 - u2) * length * segment.endGrade;
  point.position = {x, height, z};
  point.heading = heading * engine::Mathf::Rad2Deg;
  return point;
}

}  // namespace game
