#pragma once
#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace engine {

// A triangle mesh, for static scenery and kinematic bodies. Both faces of a triangle collide.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  void LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const override;
  Vector3 ClosestPointOnShape(const Vector3& local, const Vector3& scale) const override;
  float Volume(const Vector3&) const override { return 0.f; }
  bool convex() const override { return false; }

  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace engine
