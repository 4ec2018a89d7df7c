#include "engine/physics/collision_mesh.h"

#include "engine/physics/mesh_tree.h"

namespace engine {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, const std::vector<int>& indices)
    : vertices_(std::move(vertices)) {
  const int count = static_cast<int>(vertices_.size());
  auto valid = [count](int i) { return i >= 0 && i < count; };
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2])) {
      indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
  }
  if (!vertices_.empty()) {
    min_ = max_ = vertices_.front();
    for (const Vector3& v : vertices_) {
      min_ = glm::min(min_, v);
      max_ = glm::max(max_, v);
    }
  }
  if (!indices_.empty()) tree_ = std::make_unique<Tree>(vertices_, indices_);
}

CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::vector<Vector3> vertices,
                                                           const std::vector<int>& indices) {
  return std::make_shared<const CollisionMesh>(std::move(vertices), indices);
}

}  // namespace engine

namespace engine {

// Bullet reads the mesh's own arrays, which stay put as the mesh never changes.
CollisionMesh::Tree::Tree(const std::vector<Vector3>& vertices, const std::vector<int>& indices)
    : triangles(static_cast<int>(indices.size() / 3), const_cast<int*>(indices.data()), 3 * sizeof(int),
                static_cast<int>(vertices.size()), const_cast<btScalar*>(&vertices.front().x), sizeof(Vector3)),
      shape(&triangles, true) {}

}  // namespace engine
