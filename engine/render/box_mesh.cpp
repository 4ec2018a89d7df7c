#include "engine/render/box_mesh.h"

#include <array>

namespace engine {

RenderMesh BoxMesh(const Vector3& size) {
  RenderMesh mesh;
  const Vector3 half = glm::abs(size) * 0.5f;
  const std::array<Vector3, 6> normals{Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
  for (const Vector3& n : normals) {
    // Two axes across the face, ordered so that their cross product is the face's normal.
    Vector3 u = std::abs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
    Vector3 v = Vector::Cross(n, u);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const auto& [a, b] : std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
      mesh.vertices.push_back((n + u * a + v * b) * half);
      mesh.normals.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
  }
  return mesh;
}

}  // namespace engine
