/*
 * Rebuilds the framebuffer and its attachments when the size differs from the last one or nothing
 * has been made yet, then binds the framebuffer; a repeated size costs little more than that bind.
 * Attachments are created and joined to the framebuffer before its completeness is asked for.
 */
#include "engine/render/gl/render_target.h"

namespace engine::gl {

bool RenderTarget::Bind(int width, int height) {
  if (width != width_ || height != height_ || framebuffer_.id() == 0) {
    width_ = width;
    height_ = height;
    framebuffer_ = GlObject::Make(GlObject::Kind::Framebuffer);
    color_ = GlObject::Make(GlObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, color_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    if (depth_ == Depth::Buffer) {
      depthBuffer_ = GlObject::Make(GlObject::Kind::Renderbuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_.id());
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_.id());
    }
    // Remembered beside the size, so a size the driver refused keeps answering false without
    // another rebuild until a different size is asked for.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Bound on both paths, since a call that rebuilt nothing has bound nothing yet.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  return complete_;
}

}  // namespace engine::gl
