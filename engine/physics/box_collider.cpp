/*
 * Supplies a box's geometry to the collider base. The setters store a value and report the change,
 * while the Bullet shape, local box, closest point and volume all start from HalfExtents and so
 * agree on one scaled size.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/physics_state.h"

namespace engine {
namespace {
constexpr float kMinimumHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
  // The floor keeps a flat box from losing its thickness: size (2, 0, 2) at scale 1 gives (1,
  // 0.0001, 1).
  return glm::max(size_ * scale * 0.5f, Vector3(kMinimumHalfExtent));
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  Vector3 half = HalfExtents(scale);
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet rounds the corners by the margin; small boxes need a smaller one.
  box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

void BoxCollider::LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const {
  // The shape's frame already sits at the collider's centre, so no offset is left.
  center = Vec3::zero;
  extents = HalfExtents(scale);
}

Vector3 BoxCollider::ClosestPointOnShape(const Vector3& local, const Vector3& scale) const {
  Vector3 half = HalfExtents(scale);
  return glm::clamp(local, -half, half);
}

float BoxCollider::Volume(const Vector3& scale) const {
  Vector3 half = HalfExtents(scale);
  return 8.f * half.x * half.y * half.z;
}

}  // namespace engine
