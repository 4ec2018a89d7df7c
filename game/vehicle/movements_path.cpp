/*
 * Keeps a car on a path of points. CalculatePathLengths builds the length tables that the other
 * methods read, so it has to run again whenever totalPath changes. UpdateOnPathMovement then
 * projects the body onto the nearest segment, evaluates the spline there and hands the result to
 * the steering methods. Near the end it calls PlayEnd or sets pointReached, and too large a
 * deviation starts a flight.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::Vector3;

void Movements::CalculatePathLengths() {
  segmentLengths.clear();
  segmentStarts_.assign(1, 0.f);
  totalPathLength = 0.f;
  if (!totalPath) return;
  // The path ends with three equal points that only steer the spline; those segments are not measured.
  const int measured = static_cast<int>(totalPath->size()) - 3;
  // segmentStarts_ ends up one longer than segmentLengths: 10 points give 7 lengths and 8 starts,
  // the last being totalPathLength. Three points or fewer give no lengths.
  for (int i = 0; i < measured; ++i) {
    const float length = engine::Vector::Distance((*totalPath)[i + 1], (*totalPath)[i]);
    segmentLengths.push_back(length);
    totalPathLength += length;
    segmentStarts_.push_back(totalPathLength);
  }
}

float Movements::CalculatePathPositionFromIndex(int index) const {
  if (segmentLengths.empty() || index <= 0) return 0.f;
  const int count = static_cast<int>(segmentLengths.size());
  // Past the last segment its length keeps being added, as the plain sum would.
  float position = segmentStarts_[static_cast<size_t>(std::min(index, count))];
  for (int i = count; i < index; ++i) position += segmentLengths.back();
  return position;
}

bool Movements::TryFindNearestPathPoint(int& nearestId) const {
  nearestId = -1;
  if (!totalPath || totalPath->empty()) return false;
  const Vector3 position = transform().position();
  float nearest = INFINITY;
  for (int i = 0; i < static_cast<int>(totalPath->size()); ++i) {
    const float distance = engine::Vector::Distance((*totalPath)[i], position);
    // The strict comparison keeps the first of equal points, so the repeated end points resolve to
    // the lowest index.
    if (distance < nearest) {
      nearest = distance;
      nearestId = i;
    }
  }
  return true;
}

void Movements::SetInitialPos() {
  int nearest = 0;
  if (!TryFindNearestPathPoint(nearest)) return;
  currentPathPosition = CalculatePathPositionFromIndex(nearest);
  engine::Logger::Log("return to Path");
}

Vector3 Movements::ProjectPointOnLineSegment(const Vector3& v1, const Vector3& v2, const Vector3& point) {
  return PathSegmentIndex::ProjectPointOnLineSegment(v1, v2, point);
}

// Passes through p1 at t = 0 and p2 at t = 1, while p0 and p3 shape the bend. Past 1 the same
// cubic is extended, which ApplyRotationTowardsMovementDirection uses to look ahead.
Vector3 Movements::CatmullRomSpline(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                    const Vector3& p3) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f *
         (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 + (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vector3 Movements::CalculateCatmullRomPosition(int pointIndex, float t) const {
  const Path& path = *totalPath;
  const int last = static_cast<int>(path.size()) - 1;
  // Neighbours past either end repeat the end point; pointIndex itself is not clamped and must be
  // valid.
  const auto at = [&](int i) { return path[std::clamp(i, 0, last)]; };
  return CatmullRomSpline(t, at(pointIndex - 1), path[pointIndex], at(pointIndex + 1), at(pointIndex + 2));
}

std::tuple<Vector3, int, float> Movements::CalculateCurrentSegmentAndT(const Vector3& carPosition) const {
  const int segments = static_cast<int>(segmentLengths.size());
  // The prebuilt index is used only while it covers as many segments as the length table.
  const SegmentHit hit = pathIndex_ && pathIndex_->segmentCount() == segments
                             ? pathIndex_->Nearest(carPosition)
                             : PathSegmentIndex::ScanNearest(*totalPath, segments, carPosition);
  if (hit.index < 0) return {(*totalPath)[0], 0, 0.f};
  const Vector3& start = (*totalPath)[hit.index];
  const Vector3 projection = ProjectPointOnLineSegment(start, (*totalPath)[hit.index + 1], carPosition);
  const float length = segmentLengths[hit.index];
  const float f = length > 0.f ? engine::Vector::Distance(projection, start) / length : 0.f;
  // Being 40% along segment 6 gives 6.4, so segment 6 with t = 0.4. At the very end of segment 6
  // the sum is 7, which means segment 7 with t = 0; on a path of 10 points that is how the size -
  // 3 test in UpdateOnPathMovement is met.
  const float b = static_cast<float>(hit.index) + f;
  const int segment = static_cast<int>(std::floor(b));
  const float t = b - static_cast<float>(segment);
  return {CalculateCatmullRomPosition(segment, t), segment, t};
}

void Movements::UpdateOnPathMovement() {
  if (!Moving) return;
  if ((isAiCar && !carIsOnTrack) || isJumpingOffPath || waitForHitRecovery) return;
  const float step = engine::Time::fixedDeltaTime();

  const float estimate = currentPathPosition + speed * speedMultiplier * step;
  currentPathPosition = estimate;
  if (totalPathLength < estimate + 2.f) {
    currentPathPosition = totalPathLength;
    PlayEnd();
    return;
  }

  const Vector3 position = carRigidbody->position();
  const auto [desired, segment, t] = CalculateCurrentSegmentAndT(position);
  // The estimate gives way to the start of the segment the body is really in, so progress cannot
  // drift from the car.
  currentPathPosition = CalculatePathPositionFromIndex(segment);
  actualWaypoint = segment;

  if (engine::Vector::Distance(position, totalPath->back()) < 2.f) {
    engine::Logger::Log("distanceReached");
    PlayEnd();
    return;
  }
  if (segment >= static_cast<int>(totalPath->size()) - 3) {
    pointReached = true;
    return;
  }

  if (isAiCar) {
    const Vector3 move = GetUserLateralMovementAI();
    lateralDeviation = move;
    if (waitForHitRecovery) {
      lateralDeviation = engine::Vec3::zero;
      return;
    }
    if (!carHitByCar) ApplyLateralStickiness(desired, move);
  } else {
    ApplyLateralStickiness(desired, lateralDeviation);
  }
  ApplyRotationTowardsMovementDirection(desired, segment, t);

  if (!isAiCar || !CanSkid() || (aiCarController && !aiCarController->fakeDeviation)) ShowSkidMark(true);

  // The sideways test waits until the delay set at take-off has run down; 1.5 seconds in steps of
  // 0.02 take about 75 calls.
  if (userFlightDelay > 0.f) {
    userFlightDelay -= step;
  } else if (std::abs(deviation) > ejectionThresold) {
    engine::Logger::Log("Off Path lateralEjection");
    StartFly();
  }
}

}  // namespace game
