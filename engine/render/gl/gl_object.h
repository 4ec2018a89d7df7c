#pragma once
// An owning handle of one GL object, deleted with its context current; movable, not copyable.
#include <epoxy/gl.h>

namespace engine::gl {

class GlObject {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

  GlObject() = default;
  static GlObject Make(Kind kind);  // a fresh name from glGen*/glCreateProgram
  ~GlObject() { Release(); }
  GlObject(GlObject&& other) noexcept : kind_(other.kind_), id_(other.id_) { other.id_ = 0; }
  GlObject& operator=(GlObject&& other) noexcept;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return id_; }

 private:
  GlObject(Kind kind, GLuint id) : kind_(kind), id_(id) {}
  void Release();

  Kind kind_ = Kind::Buffer;
  GLuint id_ = 0;
};

}  // namespace engine::gl
