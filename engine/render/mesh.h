#pragma once
// Triangle geometry for drawing, in the owning object's space. Shared between every object that shows it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RenderMesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // one per vertex
  // Three a triangle, wound so that (v1 - v0) x (v2 - v0) points to the side the normals face.
  std::vector<uint32_t> indices;
};

}  // namespace engine
