/*
 * Gathers vertices in a CPU list and sends them to the GPU as one draw call when the texture
 * changes or Flush is called. A caller goes through Begin, SetTexture, the Add methods and a
 * closing Flush. Depth, blending and framebuffer state are left as the caller set them.
 */
#include "engine/render/gl/sprite_batch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/shader.h"

namespace engine::gl {
namespace {

// Locations 0, 1 and 2 have to agree with the attribute pointers set in the constructor.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
})";

constexpr const char* kTextured = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); })";

constexpr const char* kPlain = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

}  // namespace

SpriteBatch::Program SpriteBatch::Build(const char* name, const char* fragment) {
  Program built{BuildProgram(name, kVertex, fragment)};
  built.matrix = glGetUniformLocation(built.program.id(), "uMatrix");
  return built;
}

SpriteBatch::SpriteBatch()
    : textured_(Build("sprite", kTextured)),
      plain_(Build("plain sprite", kPlain)),
      vao_(GlObject::Make(GlObject::Kind::VertexArray)),
      vbo_(GlObject::Make(GlObject::Kind::Buffer)) {
  // The vertex array records, at each glVertexAttribPointer call, the layout and the buffer bound
  // at that moment, so both are bound first. Flush then needs no attribute setup.
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

// Discards whatever was gathered and not flushed; it draws nothing itself.
void SpriteBatch::Begin(const glm::mat4& matrix) {
  vertices_.clear();
  matrix_ = matrix;
  texture_ = 0;
}

void SpriteBatch::SetTexture(GLuint texture) {
  if (texture == texture_) return;
  // Must come before the assignment: Flush draws with texture_, and the triangles gathered so far
  // belong to the old one.
  Flush();
  texture_ = texture;
}

// Every corner has the same texture coordinate, so this suits texture 0; with a texture set, the
// whole triangle would take its colour from one point.
void SpriteBatch::AddTriangle(Vector3 a, Vector3 b, Vector3 c, const Color& color) {
  const glm::vec4 rgba = ToVec4(color);
  vertices_.insert(vertices_.end(), {{a, {0.f, 0.f}, rgba}, {b, {0.f, 0.f}, rgba}, {c, {0.f, 0.f}, rgba}});
}

void SpriteBatch::AddQuad(const Vector3 (&corners)[4], const Color& color) {
  const glm::vec4 rgba = ToVec4(color);
  // The first uploaded row lies at v = 0, so the upper corners get 0 and the lower ones 1. The two
  // triangles share the diagonal from lower left to upper right.
  const glm::vec2 uv[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uv[i], rgba});
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  const Program& program = texture_ ? textured_ : plain_;
  glUseProgram(program.program.id());
  glUniformMatrix4fv(program.matrix, 1, GL_FALSE, glm::value_ptr(matrix_));
  if (texture_) {
    // The sampler uniform is never set and so keeps its default, unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // The texture and matrix stay, so gathering can go on after a flush without a new Begin.
  vertices_.clear();
}

}  // namespace engine::gl
