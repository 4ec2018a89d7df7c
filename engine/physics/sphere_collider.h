/*
 * A collider defined by a centre and a radius, overriding the shape, bounds, nearest-point and
 * volume hooks of Collider.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

// Under a non-uniform scale the radius follows the largest axis.
class SphereCollider : public Collider {
 public:
  Vector3 center() const override { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  void LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const override;
  Vector3 ClosestPointOnShape(const Vector3& local, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  // Every radius-dependent override goes through this, so a change to the scaling rule belongs
  // here.
  float ScaledRadius(const Vector3& scale) const;

  Vector3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace engine
