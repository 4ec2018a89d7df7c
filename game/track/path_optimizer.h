#pragma once
// Thins a race path so that consecutive points lie more than a threshold apart. A C++ path is a value and
// cannot be missing; the empty path, like any path of fewer than two points, comes back unchanged.
#include <vector>

#include "engine/core/math.h"

namespace game {

class PathOptimizer {
 public:
  float thresholdDistance = 2.0f;  // units

  // Keeps the first point and every point farther than thresholdDistance from the last one kept; the
  // last input point survives only if it passes too.
  std::vector<engine::Vector3> OptimizePath(const std::vector<engine::Vector3>& originalPath) const;
  // The same thinning, comparing distances instead of squared distances.
  static std::vector<engine::Vector3> RemoveClosePoints(const std::vector<engine::Vector3>& originalPath,
                                                        float thresholdDistance);
};

}  // namespace game
