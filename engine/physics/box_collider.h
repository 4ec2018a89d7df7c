/*
 * Declares a box collider that stores an unscaled centre and size and derives its geometry from
 * them whenever the base class passes in a scale.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const override { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);  // negative sizes count as their magnitude

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  void LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const override;
  Vector3 ClosestPointOnShape(const Vector3& local, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  // Scaled half size with a small positive floor on each axis.
  Vector3 HalfExtents(const Vector3& scale) const;

  // In the transform's local space; the base turns it into a world point.
  Vector3 center_{0.f};
  Vector3 size_{1.f};
};

}  // namespace engine
