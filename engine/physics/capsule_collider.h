#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const override { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, caps included; never shorter than the diameter.
  float height() const { return height_; }
  void SetHeight(float height);
  // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  void LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const override;
  Vector3 ClosestPointOnShape(const Vector3& local, const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  // Scaled radius and half the distance between the two cap centres.
  void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;

  Vector3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace engine
