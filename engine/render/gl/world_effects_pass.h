#pragma once
// The see-through things of the 3D view, drawn after the solid ones: skid marks on the surfaces and
// particles as soft dots facing the camera.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/sprite_batch.h"
#include "engine/render/scene_draw_list.h"
#include "engine/render/skid_marks.h"

namespace engine::gl {

class WorldEffectsPass {
 public:
  WorldEffectsPass();
  // `now` is the game time the marks fade by.
  void DrawSkidMarks(const SceneDrawList& list, const glm::mat4& viewProjection, double now, SpriteBatch& batch);
  // `cameraRotation` turns the quads to face the camera.
  void DrawParticles(const SceneDrawList& list, const glm::mat4& viewProjection, const Quaternion& cameraRotation,
                     SpriteBatch& batch);

 private:
  GlObject dot_;
  std::vector<SkidMarks::Vertex> marks_;
};

}  // namespace engine::gl
