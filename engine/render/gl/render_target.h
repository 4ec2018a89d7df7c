#pragma once
// An offscreen picture to draw into: an RGBA colour texture and, unless asked to go without, a depth
// buffer; remade when the size changes.
#include "engine/render/gl/gl_object.h"

namespace engine::gl {

class RenderTarget {
 public:
  enum class Depth { Buffer, None };

  explicit RenderTarget(Depth depth = Depth::Buffer) : depth_(depth) {}

  // Binds it for drawing at `width` x `height`; false when the driver cannot complete it.
  bool Bind(int width, int height);
  GLuint framebuffer() const { return framebuffer_.id(); }
  GLuint colorTexture() const { return color_.id(); }

 private:
  Depth depth_;
  GlObject framebuffer_;
  GlObject color_;
  GlObject depthBuffer_;
  int width_ = 0;
  int height_ = 0;
  bool complete_ = false;
};

}  // namespace engine::gl
