#pragma once
// Triangle geometry for mesh colliders. Immutable once made and shared: many slide modules can use one
// mesh, whose search tree is built once, when the first collider made from it enters a world.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class CollisionMesh {
 public:
  // Three indices a triangle; a triangle with an index out of range, and a trailing partial triangle,
  // are left out.
  CollisionMesh(std::vector<Vector3> vertices, const std::vector<int>& indices);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  static std::shared_ptr<const CollisionMesh> Create(std::vector<Vector3> vertices, const std::vector<int>& indices);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Box around the vertices, in the mesh's own space.
  const Vector3& boundsMin() const { return min_; }
  const Vector3& boundsMax() const { return max_; }

 private:
  friend class MeshCollider;
  struct Tree;

  // Null without triangles.
  Tree* tree() const;

  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  Vector3 min_{0.f};
  Vector3 max_{0.f};
  mutable std::unique_ptr<Tree> tree_;
  mutable std::once_flag treeBuilt_;
};

}  // namespace engine
