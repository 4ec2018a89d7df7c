#include <algorithm>

#include "engine/core/random.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/movements.h"

namespace game {

namespace {

// A check starts a search four times in five.
constexpr float kSkipCheckChance = 0.2f;
constexpr float kSearchStartDelay = 0.2f;  // seconds
constexpr float kSearchDropHeight = 5.f;   // units
// Far from the finish a shortcut must skip a fixed stretch; near it, a share of what is left.
constexpr float kFarFromFinish = 500.f;    // units of path
constexpr int kFarSkipMin = 150;           // units of path
constexpr int kFarSkipMaxExclusive = 400;  // units of path
constexpr float kNearSkipShare = 0.3f;
constexpr int kLookAheadMin = 11;           // waypoints
constexpr int kLookAheadMaxExclusive = 25;  // waypoints

}  // namespace

void AICarController::CheckForJumpOpportunity() {
  _timer = 0.f;
  if (engine::Random::value() > kSkipCheckChance && !findingJumpOpportunity) {
    findingJumpOpportunity = true;
    StartCoroutine(FindJumpOpportunity());
  }
}

engine::Routine AICarController::FindJumpOpportunity() {
  co_await engine::WaitForSeconds{kSearchStartDelay};
  while (findingJumpOpportunity && movements && movements->totalPath) {
    _timer = 0.f;
    jumpDecisionHeight = kSearchDropHeight;
    const float left = movements->DistanceLeft();
    significantPathReduction = left > kFarFromFinish
                                   ? static_cast<float>(engine::Random::Range(kFarSkipMin, kFarSkipMaxExclusive))
                                   : engine::Random::Range(kNearSkipShare * left, left);
    const std::shared_ptr<const Movements::Path> path = movements->totalPath;
    const int last = static_cast<int>(path->size()) - 1;
    int candidate =
        std::min(movements->actualWaypoint + engine::Random::Range(kLookAheadMin, kLookAheadMaxExclusive), last);
    for (; candidate <= last; ++candidate) {
      co_await engine::WaitForEndOfFrame{};
      const engine::Vector3& point = (*path)[static_cast<size_t>(candidate)];
      if (transform().position().y - point.y > jumpDecisionHeight && IsJumpBeneficial(point, candidate)) {
        lastJumpPosition = transform().position();
        jumpTargetPosition = point;
        fakeDeviation = true;
        landingWaitTime = 0.f;
        flyingTime = 0.f;
        findingJumpOpportunity = false;
        --maxJumpCount;
        co_await engine::WaitForEndOfFrame{};
        co_return;
      }
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

bool AICarController::IsJumpBeneficial(const engine::Vector3&, int potentialLandingIndex) {
  // A search weighs many landing points against the car's waypoint, which changes far less often; the
  // path never changes, so the length left from the waypoint is summed once for each waypoint.
  const int waypoint = movements->actualWaypoint;
  if (remainingFrom_.path != movements->totalPath || remainingFrom_.index != waypoint) {
    remainingFrom_ = {movements->totalPath, waypoint, CalculateRemainingPathLength(waypoint)};
  }
  return CalculateRemainingPathLength(potentialLandingIndex) < remainingFrom_.length - significantPathReduction;
}

bool AICarController::IsJumpBeneficial(const engine::Vector3& potentialLandingPoint) const {
  return engine::Vector::Distance(potentialLandingPoint, targetGoal) <
         engine::Vector::Distance(transform().position(), targetGoal);
}

float AICarController::CalculateRemainingPathLength(int startIndex) const {
  if (!movements || !movements->totalPath) return 0.f;
  const Movements::Path& path = *movements->totalPath;
  float length = 0.f;
  for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i + 1 < path.size(); ++i) {
    length += engine::Vector::Distance(path[i], path[i + 1]);
  }
  return length;
}

}  // namespace game
