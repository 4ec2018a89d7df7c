#pragma once
// The radial blur: each pixel of the picture becomes the average of samples taken on the way from it
// toward the blur centre, so the picture streaks outward from there. Long streaks, which are most of the
// picture, are averaged at half resolution and scaled up; near the centre, where streaks are a few pixels
// and the eye rests on the player's car, they come from the full picture.
#include <string>

#include "engine/core/math.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/gl/render_target.h"

namespace engine::gl {

class RadialBlurPass {
 public:
  RadialBlurPass();
  // Whether the longest streak on a `width` x `height` picture would be a pixel or more.
  static bool Visible(Vector2 center, float strength, int width, int height);
  // Draws `source`, a `width` x `height` texture, blurred over the whole of `target`, then leaves
  // `target` bound with the whole picture as the viewport.
  void Draw(GLuint source, int width, int height, GLuint target, Vector2 center, float strength);

 private:
  struct Program {
    GlObject program;
    GLint center = -1;
    GLint strength = -1;
    GLint fullResolutionPixels = -1;
    GLint blendPixels = -1;
  };
  static Program Build(const char* name, const std::string& fragment);
  static void Use(const Program& program, Vector2 center, float strength, float fullResolutionPixels);

  Program streaks_;  // at half resolution
  Program upscale_;
  Program centre_;
  GlObject vao_;  // core profiles draw nothing without one, even with no attributes
  RenderTarget halfResolution_{RenderTarget::Depth::None};
};

}  // namespace engine::gl
