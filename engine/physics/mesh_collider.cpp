/*
 * Gives a collision mesh its Bullet shape, its local box and its nearest-point query. The
 * collision shapes refer to the search tree held by the shared mesh, while the nearest-point query
 * walks the plain triangle arrays. Scale is applied here, since the mesh stays unscaled for its
 * other users.
 */
#include "engine/physics/mesh_collider.h"

#include <limits>

#include "engine/physics/mesh_tree.h"
#include "engine/physics/physics_state.h"

namespace engine {
namespace {

// Nearest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector::Dot(ab, ap), d2 = Vector::Dot(ac, ap);
  if (d1 <= 0.f && d2 <= 0.f) return a;
  Vector3 bp = p - b;
  float d3 = Vector::Dot(ab, bp), d4 = Vector::Dot(ac, bp);
  if (d3 >= 0.f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Beside edge ab. For a (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d3 is -2 and vc
  // is -8, so the result lies 2/4 along ab, at (1,0,0).
  if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector::Dot(ab, cp), d6 = Vector::Dot(ac, cp);
  if (d6 >= 0.f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // With corners and edges ruled out, p projects inside the face, and the three areas become
  // weights that sum to one.
  float denominator = 1.f / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  // An empty compound collides with nothing, which is what a collider without triangles should do.
  CollisionMesh::Tree* tree = mesh_ ? mesh_->tree() : nullptr;
  if (!tree) return std::make_unique<btCompoundShape>();
  if (scale == Vector3{1.f}) return std::make_unique<MeshTreeShape>(tree->shape);
  // Both this wrapper and the unscaled shape borrow the mesh's tree, so the mesh must outlive
  // them.
  return std::make_unique<btScaledBvhTriangleMeshShape>(&tree->shape, ToBt(scale));
}

void MeshCollider::LocalBox(const Vector3& scale, Vector3& center, Vector3& extents) const {
  if (!mesh_) {
    center = extents = Vec3::zero;
    return;
  }
  // On one axis, bounds 1 to 3 at scale 2 give center 4 and half-size 2.
  center = (mesh_->boundsMin() + mesh_->boundsMax()) * 0.5f * scale;
  extents = (mesh_->boundsMax() - mesh_->boundsMin()) * 0.5f * scale;
}

// Nearest point on the surface: a mesh has no inside.
Vector3 MeshCollider::ClosestPointOnShape(const Vector3& local, const Vector3& scale) const {
  if (!mesh_ || mesh_->triangleCount() == 0) return local;
  const auto& v = mesh_->vertices();
  const auto& idx = mesh_->indices();
  Vector3 best = local;
  float bestDistance = std::numeric_limits<float>::infinity();
  // Tests every triangle, so the cost grows with the mesh. The corners are scaled rather than the
  // point, because uneven scale changes which point is nearest.
  for (size_t i = 0; i < idx.size(); i += 3) {
    Vector3 q =
        ClosestOnTriangle(local, v[static_cast<size_t>(idx[i])] * scale, v[static_cast<size_t>(idx[i + 1])] * scale,
                          v[static_cast<size_t>(idx[i + 2])] * scale);
    float d = Vector::SqrMagnitude(q - local);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace engine
