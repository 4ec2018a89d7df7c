/*
 * Builds the ring from spokes of two vertices, inner then outer, and joins each spoke to the next
 * with two triangles.
 */
#include "engine/render/ring_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderMesh RingMesh(float innerRadius, float outerRadius, int segments) {
  RenderMesh mesh;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 out{std::sin(angle), 0.f, std::cos(angle)};
    mesh.vertices.push_back(out * innerRadius);
    mesh.vertices.push_back(out * outerRadius);
    mesh.normals.push_back(Vec3::up);
    mesh.normals.push_back(Vec3::up);
  }
  // Each quad between two spokes, wound so its triangles face up.
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<uint32_t>(2 * i);
    // The remainder closes the ring on the first spoke: with 32 segments the last quad has a = 62
    // and b = 0. Even indices are inner vertices, odd ones outer.
    const auto b = static_cast<uint32_t>(2 * ((i + 1) % segments));
    for (uint32_t index : {a, a + 1, b, b, a + 1, b + 1}) mesh.indices.push_back(index);
  }
  return mesh;
}

}  // namespace engine
