/*
 * Describes a capsule as a segment along one local axis with a radius around it. The setters
 * replace unusable input with defaults and report the change. Dimensions turns the stored values
 * and the scale into a radius and half segment, and the Bullet shape, local box, closest point and
 * volume all come from that pair.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_state.h"

namespace engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  // A negative radius counts as its magnitude; NaN or infinity falls back to the default.
  radius_ = std::isfinite(radius) ? std::abs(radius) : 0.5f;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::isfinite(height) ? std::abs(height) : 2.f;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis >= 0 && axis <= 2 ? axis : 1;
  ShapeChanged();
}

// The larger of the two cross scales sets the radius. Along Y, radius 0.5, height 2 and scale (1,
// 3, 2) give radius 1 and half segment 3 - 1 = 2. A height below the diameter gives 0, which is a
// sphere.
void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
  int a = direction_;
  float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  radius = std::max(radius_ * across, kMinimumRadius);
  halfSegment = std::max(height_ * scale[a] * 0.5f - radius, 0.f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  // Bullet's capsule height is the distance between the cap centres, without the caps.
  switch (direction_) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, 2.f * halfSegment);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2.f * halfSegment);
    default: return std::make_unique<btCapsuleShape>(radius, 2.f * halfSegment);
  }
}

void CapsuleCollider::LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  center = Vec3::zero;
  extents = Vector3(radius);
  extents[direction_] += halfSegment;
}

Vector3 CapsuleCollider::ClosestPointOnShape(const Vector3& local, const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  Vector3 spine{0.f};
  spine[direction_] = std::clamp(local[direction_], -halfSegment, halfSegment);
  Vector3 out = local - spine;
  float distance = Vector::Magnitude(out);
  // Returning inside points early also avoids dividing by zero for a point on the spine.
  return distance <= radius ? local : spine + out * (radius / distance);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  // A cylinder plus two half spheres, with pi times the squared radius factored out.
  return Mathf::PI * radius * radius * (2.f * halfSegment + 4.f / 3.f * radius);
}

}  // namespace engine
