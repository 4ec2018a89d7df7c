#pragma once
// Bullet's view of a collision mesh. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision_mesh.h"

namespace engine {

// Bullet's mesh shape over a collision mesh's own arrays. Its triangle walk is Bullet's (the same tree,
// the same triangles in the same order, the same corners), but it reads the corners straight from the
// mesh instead of through Bullet's general vertex interface, which every contact against the slide pays
// for each triangle near it.
class MeshTreeShape : public btBvhTriangleMeshShape {
 public:
  // Builds the search tree over triangles that carry their premade box (shapes sharing the tree take it).
  MeshTreeShape(btStridingMeshInterface& triangles, const std::vector<Vector3>& vertices,
                const std::vector<int>& indices);
  // Shares another shape's tree: a module placed unscaled needs no scaling wrapper.
  explicit MeshTreeShape(MeshTreeShape& tree);

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  // One triangle's corners, as processAllTriangles reports them.
  void TriangleCorners(int triangle, btVector3 (&corners)[3]) const;

 private:
  const std::vector<Vector3>& vertices_;
  const std::vector<int>& indices_;
  const btQuantizedBvh* tree_ = nullptr;
};

struct CollisionMesh::Tree {
  Tree(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

  btTriangleIndexVertexArray triangles;
  MeshTreeShape shape;
};

}  // namespace engine
