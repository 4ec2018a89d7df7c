/*
 * Describes a sphere to the physics code, with shape, bounds, nearest point and volume all based
 * on ScaledRadius so that they agree; the setters report a change through ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_state.h"

namespace engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;
}

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::isfinite(radius) ? std::abs(radius) : 0.5f;
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
  // Radius 0.5 under scale (1, 3, 2) gives 1.5; the floor keeps the shape from vanishing at zero
  // scale.
  return std::max(radius_ * std::max({scale.x, scale.y, scale.z}), kMinimumRadius);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

void SphereCollider::LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const {
  center = Vec3::zero;
  extents = Vector3(ScaledRadius(scale));
}

Vector3 SphereCollider::ClosestPointOnShape(const Vector3& local, const Vector3& scale) const {
  float r = ScaledRadius(scale);
  float distance = Vector::Magnitude(local);
  // Points inside come back unchanged, so a zero distance is not divided by.
  return distance <= r ? local : local * (r / distance);
}

float SphereCollider::Volume(const Vector3& scale) const {
  float r = ScaledRadius(scale);
  return 4.f / 3.f * Mathf::PI * r * r * r;
}

}  // namespace engine
