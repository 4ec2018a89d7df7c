#include "engine/render/gl/radial_blur_pass.h"

#include "engine/render/gl/shader.h"

namespace engine::gl {
namespace {

// One triangle that covers the screen, made from the vertex number alone.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uCenter;
uniform float uStrength;
out vec4 fragColor;
const int kMaxSamples = 12;
const float kPixelsPerSample = 3.0;
// Whole texels, unfiltered: the samples lie pixels apart, so filtering adds nothing a viewer sees, and on
// a software renderer it is most of the frame.
vec3 Texel(vec2 uv, ivec2 size) { return texelFetch(uScene, clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1), 0).rgb; }
void main() {
  ivec2 size = textureSize(uScene, 0);
  vec2 smear = (uCenter - vUv) * uStrength;
  // Near the centre the smear is shorter than a few pixels: fewer samples give the same picture.
  float pixels = length(smear * vec2(size));
  int samples = clamp(int(ceil(pixels / kPixelsPerSample)) + 1, 1, kMaxSamples);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < samples; ++i) {
    sum += Texel(vUv + smear * (samples > 1 ? float(i) / float(samples - 1) : 0.0), size);
  }
  fragColor = vec4(sum / float(samples), 1.0);
})";

}  // namespace

RadialBlurPass::RadialBlurPass()
    : program_(BuildProgram("radial blur", kVertex, kFragment)), vao_(GlObject::Make(GlObject::Kind::VertexArray)) {
  center_ = glGetUniformLocation(program_.id(), "uCenter");
  strength_ = glGetUniformLocation(program_.id(), "uStrength");
}

void RadialBlurPass::Draw(GLuint source, Vector2 center, float strength) {
  glUseProgram(program_.id());
  glUniform2f(center_, center.x, center.y);
  glUniform1f(strength_, Mathf::Clamp01(strength));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine::gl
