#pragma once
// Nearest segment of a race path, sub-linear: a bounding-volume tree over runs of consecutive segments
// (a path is spatially coherent along its index). Exact: the strictly nearest segment, the lowest index
// on ties, the same answer as the plain scan. Built once per path and shared by the cars on it.
#include <vector>

#include "engine/core/math.h"

namespace game {

struct SegmentHit {
  int index = -1;
  float distance = 0.f;
};

class PathSegmentIndex {
 public:
  // Segments i = 0 .. segmentCount - 1 run from path[i] to path[i + 1].
  PathSegmentIndex(const std::vector<engine::Vector3>& path, int segmentCount);

  SegmentHit Nearest(const engine::Vector3& point) const;
  int segmentCount() const { return segmentCount_; }

  // Every segment in turn; the reference the tree must agree with.
  static SegmentHit ScanNearest(const std::vector<engine::Vector3>& path, int segmentCount,
                                const engine::Vector3& point);
  static engine::Vector3 ProjectPointOnLineSegment(const engine::Vector3& v1, const engine::Vector3& v2,
                                                   const engine::Vector3& point);

 private:
  struct Node {
    engine::Vector3 min{0.f};
    engine::Vector3 max{0.f};
    int first = 0;  // segments [first, last)
    int last = 0;
    int left = -1;  // children; -1 on leaves
    int right = -1;
  };

  int Build(int first, int last);
  void Visit(const Node& node, const engine::Vector3& point, SegmentHit& best) const;

  std::vector<engine::Vector3> points_;
  int segmentCount_ = 0;
  std::vector<Node> nodes_;
};

}  // namespace game
