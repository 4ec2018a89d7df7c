#pragma once
// Coloured, textured triangles gathered on the CPU and drawn in as few calls as the textures allow:
// UI images and text, particles, skid marks and the glass cracks all go through it.
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_object.h"
#include "engine/ui/color.h"

namespace engine::gl {

class SpriteBatch {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  SpriteBatch();

  // Starts gathering in the space `matrix` maps to clip space; blending must already be set.
  void Begin(const glm::mat4& matrix);
  // Texture 0 means plain colour. A change of texture draws what was gathered so far.
  void SetTexture(GLuint texture);
  void Add(const Vertex& v) { vertices_.push_back(v); }
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, const Color& color);
  // A quad from its lower-left, lower-right, upper-right and upper-left corners; the texture's first row
  // is its top.
  void AddQuad(const Vector3 (&corners)[4], const Color& color);
  void Flush();

 private:
  struct Program {
    GlObject program;
    GLint matrix = -1;
  };
  static Program Build(const char* name, const char* fragment);

  Program textured_;
  Program plain_;  // for texture 0: the colour alone, no texture read a pixel
  GlObject vao_;
  GlObject vbo_;
  GLuint texture_ = 0;
  glm::mat4 matrix_{1.f};
  std::vector<Vertex> vertices_;
};

inline glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace engine::gl
