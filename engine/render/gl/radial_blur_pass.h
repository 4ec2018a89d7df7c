#pragma once
// The radial blur: each pixel of the picture becomes the average of samples taken on the way from it
// toward the blur centre, so the picture streaks outward from there.
#include "engine/core/math.h"
#include "engine/render/gl/gl_object.h"

namespace engine::gl {

class RadialBlurPass {
 public:
  RadialBlurPass();
  // Draws `source` over the whole bound framebuffer.
  void Draw(GLuint source, Vector2 center, float strength);

 private:
  GlObject program_;
  GlObject vao_;  // core profiles draw nothing without one, even with no attributes
  GLint center_ = -1;
  GLint strength_ = -1;
};

}  // namespace engine::gl
