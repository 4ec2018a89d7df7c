/*
 * Draws skid marks as plain coloured triangles and particles as camera-facing quads that share one
 * soft round dot, made in the constructor. Both go through the caller's batch, each with its own
 * Begin and Flush, so blending and depth state have to be set beforehand.
 */
#include "engine/render/gl/world_effects_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/particle_system.h"

namespace engine::gl {
namespace {

constexpr int kDotSize = 32;

}  // namespace

WorldEffectsPass::WorldEffectsPass() : dot_(GlObject::Make(GlObject::Kind::Texture)) {
  // White, its alpha falling smoothly from the centre to the rim.
  std::array<unsigned char, kDotSize * kDotSize * 4> pixels{};
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      // Maps texel centres to the range -1 to 1: column 0 lands at -0.96875 and column 31 at
      // 0.96875, so the dot is symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.f - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.f - 1.f;
      // Falls from 1 at the middle to 0 at radius 1; the clamp keeps the corners, which lie
      // farther out, fully transparent.
      const float edge = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
      unsigned char* p = &pixels[static_cast<size_t>((y * kDotSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      // The cubic is flat at both ends, so neither rim nor centre shows a crease; an edge of 0.5
      // gives 127.
      p[3] = static_cast<unsigned char>(255.f * edge * edge * (3.f - 2.f * edge));
    }
  }
  glBindTexture(GL_TEXTURE_2D, dot_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDotSize, kDotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void WorldEffectsPass::DrawSkidMarks(const SceneDrawList& list, const glm::mat4& viewProjection, double now,
                                     SpriteBatch& batch) {
  batch.Begin(viewProjection);
  batch.SetTexture(0);
  for (const SkidMarks* skid : list.skidMarks) {
    // Emptied for each skid because the loop below adds all it holds; as a member it can reuse its
    // memory.
    marks_.clear();
    skid->BuildGeometry(now, marks_);
    for (const SkidMarks::Vertex& v : marks_) batch.Add({v.position, {0.f, 0.f}, ToVec4(v.color)});
  }
  batch.Flush();
}

void WorldEffectsPass::DrawParticles(const SceneDrawList& list, const glm::mat4& viewProjection,
                                     const Quaternion& cameraRotation, SpriteBatch& batch) {
  batch.Begin(viewProjection);
  // The camera's own axes in world space, which keep the quads parallel to the picture however it
  // turns.
  const Vector3 right = Quat::Rotate(cameraRotation, Vec3::right);
  const Vector3 up = Quat::Rotate(cameraRotation, Vec3::up);
  batch.SetTexture(dot_.id());
  for (const ParticleSystem* system : list.particles) {
    // A negative size counts as 0 and collapses the quad to a point.
    const float half = std::max(system->startSize, 0.f) * 0.5f;
    const Vector3 r = right * half;
    const Vector3 u = up * half;
    for (const ParticleSystem::Particle& p : system->particles()) {
      // In the corner order AddQuad expects, starting at the lower left.
      const Vector3 quad[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      batch.AddQuad(quad, system->ColorOf(p));
    }
  }
  batch.Flush();
}

}  // namespace engine::gl
