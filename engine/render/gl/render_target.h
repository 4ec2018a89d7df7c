#pragma once
// An offscreen picture to draw into: an RGBA colour texture and a depth buffer, remade when the size
// changes.
#include "engine/render/gl/gl_object.h"

namespace engine::gl {

class RenderTarget {
 public:
  // Binds it for drawing at `width` x `height`; false when the driver cannot complete it.
  bool Bind(int width, int height);
  GLuint framebuffer() const { return framebuffer_.id(); }
  GLuint colorTexture() const { return color_.id(); }

 private:
  GlObject framebuffer_;
  GlObject color_;
  GlObject depth_;
  int width_ = 0;
  int height_ = 0;
  bool complete_ = false;
};

}  // namespace engine::gl
