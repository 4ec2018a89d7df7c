#include "game/vehicle/path_segment_index.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

using engine::Vector3;

constexpr int kLeafSegments = 4;
constexpr int kMaxDepth = 64;

float SegmentDistance(const Vector3& a, const Vector3& b, const Vector3& point) {
  return engine::Vector::Distance(point, PathSegmentIndex::ProjectPointOnLineSegment(a, b, point));
}

// Keeps the scan's rule: strictly nearer wins, and an equal distance only with a lower index.
void Offer(SegmentHit& best, int index, float distance) {
  if (best.index < 0 || distance < best.distance || (distance == best.distance && index < best.index)) {
    best = {index, distance};
  }
}

// Squared: the tree only compares box distances, with each other and with the bound below.
float BoxDistanceSquared(const Vector3& min, const Vector3& max, const Vector3& point) {
  const Vector3 outside = glm::max(glm::max(min - point, point - max), Vector3{0.f});
  return glm::dot(outside, outside);
}

// The box bound and the segment distance round differently; a box is pruned only when it is clearly
// farther, so a segment at exactly the best distance is never skipped. The margin also covers the
// rounding of the squares.
bool CanHoldBetter(float boxDistanceSquared, const SegmentHit& best) {
  if (best.index < 0) return true;
  const float bound = best.distance * (1.f + 1e-5f) + 1e-5f;
  return boxDistanceSquared <= bound * bound;
}

}  // namespace

Vector3 PathSegmentIndex::ProjectPointOnLineSegment(const Vector3& v1, const Vector3& v2, const Vector3& point) {
  const Vector3 d = v2 - v1;
  const float lengthSquared = engine::Vector::SqrMagnitude(d);
  if (lengthSquared <= 0.f) return v1;
  const float s = engine::Mathf::Clamp01(engine::Vector::Dot(point - v1, d) / lengthSquared);
  return v1 + d * s;
}

SegmentHit PathSegmentIndex::ScanNearest(const std::vector<Vector3>& path, int segmentCount, const Vector3& point) {
  SegmentHit best;
  for (int i = 0; i < segmentCount; ++i) Offer(best, i, SegmentDistance(path[i], path[i + 1], point));
  return best;
}

PathSegmentIndex::PathSegmentIndex(const std::vector<Vector3>& path, int segmentCount)
    : points_(path), segmentCount_(std::clamp(segmentCount, 0, std::max(0, static_cast<int>(path.size()) - 1))) {
  if (segmentCount_ == 0) return;
  nodes_.reserve(2 * (segmentCount_ / kLeafSegments + 1));
  Build(0, segmentCount_);
}

int PathSegmentIndex::Build(int first, int last) {
  const int id = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Vector3 min = points_[first];
  Vector3 max = points_[first];
  for (int i = first + 1; i <= last; ++i) {
    min = glm::min(min, points_[i]);
    max = glm::max(max, points_[i]);
  }
  int left = -1;
  int right = -1;
  if (last - first > kLeafSegments) {
    const int middle = first + (last - first) / 2;
    left = Build(first, middle);
    right = Build(middle, last);
  }
  nodes_[id] = {min, max, first, last, left, right};
  return id;
}

SegmentHit PathSegmentIndex::Nearest(const Vector3& point) const {
  SegmentHit best;
  if (nodes_.empty()) return best;
  Visit(nodes_.front(), point, best);
  return best;
}

void PathSegmentIndex::Visit(const Node& root, const Vector3& point, SegmentHit& best) const {
  // Depth first without recursion or allocation; the nearer child is explored first. Each box's distance
  // is worked out once, when its parent orders its children, and checked again when it is taken up.
  struct Pending {
    const Node* node = nullptr;
    float boxDistanceSquared = 0.f;
  };
  std::array<Pending, kMaxDepth> stack{};
  int size = 0;
  stack[size++] = {&root, BoxDistanceSquared(root.min, root.max, point)};
  while (size > 0) {
    const Pending pending = stack[--size];
    if (!CanHoldBetter(pending.boxDistanceSquared, best)) continue;
    const Node& node = *pending.node;
    if (node.left < 0) {
      for (int i = node.first; i < node.last; ++i) Offer(best, i, SegmentDistance(points_[i], points_[i + 1], point));
      continue;
    }
    const Pending a{&nodes_[node.left], BoxDistanceSquared(nodes_[node.left].min, nodes_[node.left].max, point)};
    const Pending b{&nodes_[node.right], BoxDistanceSquared(nodes_[node.right].min, nodes_[node.right].max, point)};
    const bool aNearer = a.boxDistanceSquared <= b.boxDistanceSquared;
    stack[size++] = aNearer ? b : a;
    stack[size++] = aNearer ? a : b;
  }
}

}  // namespace game
