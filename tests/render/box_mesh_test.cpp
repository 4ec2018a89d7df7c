#include <gtest/gtest.h>

#include "engine/render/box_mesh.h"

namespace engine {
namespace {

TEST(BoxMeshTest, SixFlatFacesWoundTowardTheirNormalsSpanningTheSize) {
  const Vector3 size{2.f, 4.f, 6.f};
  const RenderMesh mesh = BoxMesh(size);
  ASSERT_EQ(mesh.vertices.size(), 24u);
  ASSERT_EQ(mesh.normals.size(), 24u);
  ASSERT_EQ(mesh.indices.size(), 36u);
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vector3& a = mesh.vertices[mesh.indices[t]];
    const Vector3& b = mesh.vertices[mesh.indices[t + 1]];
    const Vector3& c = mesh.vertices[mesh.indices[t + 2]];
    const Vector3 n = mesh.normals[mesh.indices[t]];
    EXPECT_GT(Vector::Dot(Vector::Cross(b - a, c - a), n), 0.f);
    // Every corner of a face lies on the face's plane, half the size out along its normal.
    for (const Vector3* v : {&a, &b, &c}) EXPECT_FLOAT_EQ(Vector::Dot(*v, n), Vector::Dot(size * 0.5f, glm::abs(n)));
  }
  Vector3 lo{0.f}, hi{0.f};
  for (const Vector3& v : mesh.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  EXPECT_EQ(hi - lo, size);
}

}  // namespace
}  // namespace engine
