/*
 * Both public functions run the same single greedy pass over the path and differ just in the
 * distance test they hand it.
 */
#include "game/track/path_optimizer.h"

namespace game {
namespace {

template <class FarEnough>
std::vector<engine::Vector3> Thin(const std::vector<engine::Vector3>& path, FarEnough farEnough) {
  if (path.size() < 2) return path;
  std::vector<engine::Vector3> kept{path.front()};
  for (size_t i = 1; i < path.size(); ++i) {
    // Measures from the last point kept, not from the neighbour: positions 0, 1.5, 3, 4 with
    // threshold 2 keep 0 and 3. The test is strict, so a repeated point is dropped even at
    // threshold 0.
    if (farEnough(path[i], kept.back())) kept.push_back(path[i]);
  }
  return kept;
}

}  // namespace

std::vector<engine::Vector3> PathOptimizer::OptimizePath(const std::vector<engine::Vector3>& originalPath) const {
  // Squaring loses the sign, so -2 thins like 2 here, while RemoveClosePoints keeps every point
  // for a negative threshold.
  const float thresholdSquared = thresholdDistance * thresholdDistance;
  return Thin(originalPath, [thresholdSquared](const engine::Vector3& point, const engine::Vector3& reference) {
    return engine::Vector::SqrMagnitude(point - reference) > thresholdSquared;
  });
}

std::vector<engine::Vector3> PathOptimizer::RemoveClosePoints(const std::vector<engine::Vector3>& originalPath,
                                                              float thresholdDistance) {
  return Thin(originalPath, [thresholdDistance](const engine::Vector3& point, const engine::Vector3& reference) {
    return engine::Vector::Distance(point, reference) > thresholdDistance;
  });
}

}  // namespace game
