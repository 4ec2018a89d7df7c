#pragma once
// Base of the shapes. A collider joins the compound shape of the rigidbody on its object or a parent;
// without one it is static and moves only when its transform is moved.
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderState;
struct PhysicsAccess;

struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0.f;
};

struct Bounds {
  Vector3 center{0.f};
  Vector3 extents{0.f};

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  bool Contains(const Vector3& point) const;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // The rigidbody this collider moves with; null while static or not in a world.
  Rigidbody* attachedRigidbody() const;

  // World-aligned box around the shape at its transform's current pose.
  Bounds bounds() const;
  // The nearest point of the shape; the point itself when it lies inside.
  Vector3 ClosestPoint(const Vector3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 protected:
  Collider();
  // Derived setters call this after a change of the shape's size or centre.
  void ShapeChanged();

 private:
  friend struct PhysicsAccess;

  // In the shape's frame: the transform's rotation at its centre, sizes multiplied by |scale|.
  virtual Vector3 center() const { return Vec3::zero; }
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  virtual void LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const = 0;
  virtual Vector3 ClosestPointOnShape(const Vector3& local, const Vector3& scale) const = 0;
  virtual float Volume(const Vector3& scale) const = 0;
  // Only convex shapes become part of a moving body.
  virtual bool convex() const { return true; }

  bool isTrigger_ = false;
  PhysicMaterial material_;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
