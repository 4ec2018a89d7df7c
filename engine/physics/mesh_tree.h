#pragma once
// Bullet's view of a collision mesh. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/collision_mesh.h"

namespace engine {

struct CollisionMesh::Tree {
  Tree(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

  btTriangleIndexVertexArray triangles;
  btBvhTriangleMeshShape shape;
};

}  // namespace engine
