/*
 * Holds an unchanging triangle mesh and the Bullet tree over it, which is built on first request.
 * The constructor filters the triangles and finds the box of the vertices; tree() then makes a
 * Tree whose shape reads the mesh's arrays in place. Further shapes can be made from that shape
 * and share its tree. A query walks the tree and hands each overlapping triangle's corners to the
 * callback.
 */
#include "engine/physics/collision_mesh.h"

#include "engine/physics/mesh_tree.h"
#include "engine/physics/physics_state.h"

namespace engine {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, const std::vector<int>& indices)
    : vertices_(std::move(vertices)) {
  const int count = static_cast<int>(vertices_.size());
  auto valid = [count](int i) { return i >= 0 && i < count; };
  // A triangle with a bad index is dropped whole, and one or two leftover indices are ignored:
  // with 4 vertices, 0 1 2 0 2 7 keeps only 0 1 2. Later code relies on this and indexes without
  // checks. Triangle numbers count the kept triangles, so they can differ from the input's.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2])) {
      indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
  }
  if (!vertices_.empty()) {
    // Covers vertices that no triangle uses as well, so it can be larger than the box given to
    // Bullet. An empty mesh skips this.
    min_ = max_ = vertices_.front();
    for (const Vector3& v : vertices_) {
      min_ = glm::min(min_, v);
      max_ = glm::max(max_, v);
    }
  }
}

CollisionMesh::~CollisionMesh() = default;

CollisionMesh::Tree* CollisionMesh::tree() const {
  // Building a tree reads the first index and the first vertex, so a mesh without triangles must
  // stop here.
  if (indices_.empty()) return nullptr;
  // Several threads may ask at once: one builds the tree and the others wait for it.
  std::call_once(treeBuilt_, [this] { tree_ = std::make_unique<Tree>(vertices_, indices_); });
  return tree_.get();
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::vector<Vector3> vertices,
                                                           const std::vector<int>& indices) {
  return std::make_shared<const CollisionMesh>(std::move(vertices), indices);
}

}  // namespace engine

namespace engine {

namespace {

// Turns a triangle number reported by the tree into the corners the callback expects. It holds
// only references, so it must not outlive the query.
struct CornersToCallback : btNodeOverlapCallback {
  CornersToCallback(btTriangleCallback& to, const MeshTreeShape& meshShape) : callback(to), mesh(meshShape) {}

  void processNode(int part, int triangle) override {
    btVector3 corners[3];
    mesh.TriangleCorners(triangle, corners);
    callback.processTriangle(corners, part, triangle);
  }

  btTriangleCallback& callback;
  const MeshTreeShape& mesh;
};

}  // namespace

MeshTreeShape::MeshTreeShape(btStridingMeshInterface& triangles, const std::vector<Vector3>& vertices,
                             const std::vector<int>& indices)
    : btBvhTriangleMeshShape(&triangles, true), vertices_(vertices), indices_(indices) {
  tree_ = getOptimizedBvh();
}

// Passing false stops the base from building a tree, and the source's is borrowed instead. The
// source keeps ownership of it, so it must outlive this shape.
MeshTreeShape::MeshTreeShape(MeshTreeShape& tree)
    : btBvhTriangleMeshShape(tree.getMeshInterface(), true, false), vertices_(tree.vertices_), indices_(tree.indices_) {
  setOptimizedBvh(tree.getOptimizedBvh());
  tree_ = getOptimizedBvh();
}

void MeshTreeShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  CornersToCallback corners(*callback, *this);
  tree_->reportAabbOverlappingNodex(&corners, aabbMin, aabbMax);
}

namespace {

// The box around the triangles' corners, given to Bullet up front: without it the mesh shape finds the
// box by walking every triangle six times, and every shape sharing the tree would do so again. It is the
// box Bullet finds (no margin), so the tree's quantisation is the same.
btStridingMeshInterface& WithCornerBox(btTriangleIndexVertexArray& triangles, const std::vector<Vector3>& vertices,
                                       const std::vector<int>& indices) {
  // Needs at least one index; tree() ensures that.
  Vector3 min = vertices[static_cast<size_t>(indices.front())];
  Vector3 max = min;
  for (const int corner : indices) {
    min = glm::min(min, vertices[static_cast<size_t>(corner)]);
    max = glm::max(max, vertices[static_cast<size_t>(corner)]);
  }
  triangles.setPremadeAabb(ToBt(min), ToBt(max));
  return triangles;
}

}  // namespace

void MeshTreeShape::TriangleCorners(int triangle, btVector3 (&corners)[3]) const {
  // Triangle n uses entries 3n to 3n + 2, so triangle 4 reads 12, 13 and 14.
  const int* corner = &indices_[static_cast<size_t>(triangle) * 3];
  for (int i = 0; i < 3; ++i) corners[i] = ToBt(vertices_[static_cast<size_t>(corner[i])]);
}

// Bullet reads the mesh's own arrays, which stay put as the mesh never changes.
CollisionMesh::Tree::Tree(const std::vector<Vector3>& vertices, const std::vector<int>& indices)
    : triangles(static_cast<int>(indices.size() / 3), const_cast<int*>(indices.data()), 3 * sizeof(int),
                static_cast<int>(vertices.size()), const_cast<btScalar*>(&vertices.front().x), sizeof(Vector3)),
      shape(WithCornerBox(triangles, vertices, indices), vertices, indices) {}

}  // namespace engine
