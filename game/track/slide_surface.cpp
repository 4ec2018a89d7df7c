/*
 * Sweeps a flat-floored, curved-rimmed cross-section along a centre line to make a triangle mesh.
 * CrossSectionProfile gives the points of one ring, and BuildSlideSurface repeats them at even
 * steps, joins neighbouring rings with triangles and averages the normals. SurfaceHeight answers
 * the same curve for a single offset, so things can be set on the slide without the mesh. The two
 * must be changed together, or objects will float or sink at the rims.
 */
#include "game/track/slide_surface.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kRimSteps = 4;
constexpr int kFloorSteps = 4;
constexpr float kRingSpacing = 1.f;  // fine enough for the tightest spiral's curve

// A quarter ellipse: level where it leaves the floor, upright at the crest.
Vector2 RimPoint(const CrossSection& section, float floorHalf, float angle) {
  // Angle 0 gives the floor's edge at height 0, and a quarter turn gives the crest, rimWidth
  // further out and rimHeight up.
  return {floorHalf + section.rimWidth * std::sin(angle), section.rimHeight * (1.f - std::cos(angle))};
}

}  // namespace

std::vector<Vector2> CrossSectionProfile(const CrossSection& section) {
  // The width runs from crest to crest, so both rims are taken out of it; width 6 with rims of 1
  // leaves a floor half of 2.
  const float floorHalf = section.width * 0.5f - section.rimWidth;
  std::vector<Vector2> right;
  for (int i = 0; i <= kFloorSteps / 2; ++i) right.push_back({floorHalf * i / (kFloorSteps / 2), 0.f});
  for (int i = 1; i <= kRimSteps; ++i) {
    right.push_back(RimPoint(section, floorHalf, 0.5f * engine::Mathf::PI * i / kRimSteps));
  }
  std::vector<Vector2> profile;
  for (auto it = right.rbegin(); it != right.rend(); ++it) {
    // Skips the centre point, which the right half supplies, so it appears once: 6 mirrored points
    // plus 7 make a profile of 13.
    if (it->x > 0.f) profile.push_back({-it->x, it->y});
  }
  profile.insert(profile.end(), right.begin(), right.end());
  return profile;
}

float SurfaceHeight(const CrossSection& section, float offset) {
  const float floorHalf = section.width * 0.5f - section.rimWidth;
  const float out = std::abs(offset) - floorHalf;
  if (out <= 0.f) return 0.f;
  // Also keeps asin within its domain and avoids dividing by a rim width of zero.
  if (out >= section.rimWidth) return section.rimHeight;
  // Inverts RimPoint's sine: halfway out the angle is 30 degrees and the height about 0.134 of
  // rimHeight. The mesh joins its rim points with straight edges, so between them it lies slightly
  // above this curve.
  const float angle = std::asin(out / section.rimWidth);
  return section.rimHeight * (1.f - std::cos(angle));
}

engine::RenderMesh BuildSlideSurface(const CentreLine& line, const CrossSection& section) {
  const std::vector<Vector2> profile = CrossSectionProfile(section);
  const int columns = static_cast<int>(profile.size());
  // One ring more than there are gaps: length 9.2 gives 10 gaps of 0.92 and 11 rings. At least two
  // rings keep the division by rings - 1 valid.
  const int rings = std::max(2, static_cast<int>(std::ceil(line.length() / kRingSpacing)) + 1);

  engine::RenderMesh mesh;
  mesh.vertices.reserve(static_cast<size_t>(rings * columns));
  for (int ring = 0; ring < rings; ++ring) {
    const CentreLinePoint point = line.At(line.length() * ring / (rings - 1));
    const Vector3 right = point.right();
    for (const Vector2& p : profile) mesh.vertices.push_back(point.position + right * p.x + engine::Vec3::up * p.y);
  }
  // Wound to face up, as RenderMesh asks.
  for (int ring = 0; ring + 1 < rings; ++ring) {
    for (int column = 0; column + 1 < columns; ++column) {
      // a and b are neighbours on this ring, c and d the same columns on the next. Both loops stop
      // one short so that b, c and d exist.
      const auto a = static_cast<uint32_t>(ring * columns + column);
      const auto b = a + 1;
      const auto c = a + static_cast<uint32_t>(columns);
      const auto d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  }
  mesh.normals.assign(mesh.vertices.size(), Vector3{0.f});
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3& v0 = mesh.vertices[mesh.indices[i]];
    const Vector3& v1 = mesh.vertices[mesh.indices[i + 1]];
    const Vector3& v2 = mesh.vertices[mesh.indices[i + 2]];
    // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
    // larger faces count for more in the shared vertex normal. Normalising waits until all faces
    // are summed.
    const Vector3 face = engine::Vector::Cross(v1 - v0, v2 - v0);
    for (size_t k = 0; k < 3; ++k) mesh.normals[mesh.indices[i + k]] += face;
  }
  for (Vector3& normal : mesh.normals) normal = engine::Vector::Normalized(normal);
  return mesh;
}

}  // namespace game
