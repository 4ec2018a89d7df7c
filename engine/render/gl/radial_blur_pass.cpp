/*
 * Smears a picture towards a centre point by averaging texels along the line from each pixel to
 * it. Draw first renders the streaks into a half-size target, then stretches that over the full
 * target, and last redraws a rectangle around the centre, where streaks are short, at full
 * resolution. If binding the half-size target fails, that last step covers the whole picture
 * alone. Visible tells whether the longest streak reaches a pixel at all.
 */
#include "engine/render/gl/radial_blur_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/gl/shader.h"

namespace engine::gl {
namespace {

// Streaks shorter than this many pixels come from the full picture; over the next kBlendPixels of length
// the half-resolution streaks take over.
constexpr float kFullResolutionPixels = 9.f;
// With 9 and 3, a 9 pixel streak is all fine, one of 10.5 is an even mix and one of 12 or more is
// all coarse.
constexpr float kBlendPixels = 3.f;
// With no half-resolution picture every streak comes from the full one.
constexpr float kEveryStreak = 1e9f;

// One triangle that covers the screen, made from the vertex number alone.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// Shared start of two fragment shaders, joined with a main in the constructor; it comes first
// because the version directive must lead the source. A 12 pixel streak takes 12 / 3 + 1 = 5
// samples, and above 30 pixels the count stays at 12.
constexpr const char* kStreak = R"(#version 330 core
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
vec2 Smear(vec2 uv) { return (uCenter - uv) * uStrength; }
float StreakPixels(vec2 smear, ivec2 size) { return length(smear * vec2(size)); }
// Near the centre the smear is shorter than a few pixels: fewer samples give the same picture.
int SamplesFor(float pixels) { return clamp(int(ceil(pixels / kPixelsPerSample)) + 1, 1, kMaxSamples); }
// The average of `samples` texels from uv along the smear; black for none.
vec3 Streak(vec2 uv, vec2 smear, int samples, ivec2 size) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < samples; ++i) {
    sum += Texel(uv + smear * (samples > 1 ? float(i) / float(samples - 1) : 0.0), size);
  }
  return sum / float(max(samples, 1));
}
)";

constexpr const char* kHalfResolutionMain = R"(
void main() {
  ivec2 size = textureSize(uScene, 0);
  vec2 smear = Smear(vUv);
  fragColor = vec4(Streak(vUv, smear, SamplesFor(StreakPixels(smear, size)), size), 1.0);
})";

// The half-resolution streaks scaled up to the whole picture.
constexpr const char* kUpscale = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uStreaks;
out vec4 fragColor;
void main() { fragColor = texture(uStreaks, vUv); })";

// Around the centre: short streaks from the full picture, handing over to the half-resolution ones.
constexpr const char* kCentreMain = R"(
uniform sampler2D uStreaks;
uniform float uFullResolutionPixels;
uniform float uBlendPixels;
void main() {
  ivec2 size = textureSize(uScene, 0);
  vec2 smear = Smear(vUv);
  float pixels = StreakPixels(smear, size);
  float coarse = clamp((pixels - uFullResolutionPixels) / uBlendPixels, 0.0, 1.0);
  vec3 fine = Streak(vUv, smear, coarse < 1.0 ? SamplesFor(pixels) : 0, size);
  fragColor = vec4(mix(fine, texture(uStreaks, vUv).rgb, coarse), 1.0);
})";

}  // namespace

// One routine serves all three programs: a uniform that a shader lacks has location -1, which
// glUniform ignores. The sampler units stay stored in the program, so they are set once here.
RadialBlurPass::Program RadialBlurPass::Build(const char* name, const std::string& fragment) {
  Program built{BuildProgram(name, kVertex, fragment.c_str())};
  const GLuint id = built.program.id();
  built.center = glGetUniformLocation(id, "uCenter");
  built.strength = glGetUniformLocation(id, "uStrength");
  built.fullResolutionPixels = glGetUniformLocation(id, "uFullResolutionPixels");
  built.blendPixels = glGetUniformLocation(id, "uBlendPixels");
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uScene"), 0);
  glUniform1i(glGetUniformLocation(id, "uStreaks"), 1);
  glUseProgram(0);
  return built;
}

RadialBlurPass::RadialBlurPass()
    : streaks_(Build("radial blur streaks", std::string(kStreak) + kHalfResolutionMain)),
      upscale_(Build("radial blur upscale", kUpscale)),
      centre_(Build("radial blur centre", std::string(kStreak) + kCentreMain)),
      vao_(GlObject::Make(GlObject::Kind::VertexArray)) {}

bool RadialBlurPass::Visible(Vector2 center, float strength, int width, int height) {
  const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
  // The farthest corner from the centre has the longest streak.
  const Vector2 farthest{std::max(center.x, 1.f - center.x), std::max(center.y, 1.f - center.y)};
  // For a 1920 by 1080 picture with the centre in its middle, the corner is about 1101 pixels
  // away, so strength 0.001 gives a 1.1 pixel streak and counts as visible, while 0.0009 gives
  // 0.99 and does not.
  return glm::length(farthest * size) * Mathf::Clamp01(strength) >= 1.f;
}

void RadialBlurPass::Use(const Program& program, Vector2 center, float strength, float fullResolutionPixels) {
  glUseProgram(program.program.id());
  glUniform2f(program.center, center.x, center.y);
  glUniform1f(program.strength, strength);
  glUniform1f(program.fullResolutionPixels, fullResolutionPixels);
  glUniform1f(program.blendPixels, kBlendPixels);
}

void RadialBlurPass::Draw(GLuint source, int width, int height, GLuint target, Vector2 center, float strength) {
  strength = Mathf::Clamp01(strength);
  const int halfWidth = (width + 1) / 2;
  const int halfHeight = (height + 1) / 2;
  // Before binding the source: making the target binds its texture.
  glActiveTexture(GL_TEXTURE0);
  const bool halved = halfResolution_.Bind(halfWidth, halfHeight);
  glBindTexture(GL_TEXTURE_2D, source);
  // The core profile needs a vertex array bound to draw, even though the vertex shader reads no
  // attributes.
  glBindVertexArray(vao_.id());

  if (halved) {
    glViewport(0, 0, halfWidth, halfHeight);
    Use(streaks_, center, strength, 0.f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, halved ? halfResolution_.colorTexture() : 0);
  if (halved) {
    Use(upscale_, center, strength, 0.f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The centre's full-resolution streaks cover the pixels within this reach of it.
    const float reach = (kFullResolutionPixels + kBlendPixels) / std::max(strength, 1e-6f) + 1.f;
    // A streak is as long as the pixel's distance from the centre times the strength: at strength
    // 0.1 the reach is 12 / 0.1 + 1 = 121 pixels, and beyond it the blend would take only the
    // upscaled streaks anyway.
    const Vector2 middle = center * Vector2{static_cast<float>(width), static_cast<float>(height)};
    const auto clampTo = [](float v, int limit) {
      return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(limit)));
    };
    // A centre outside the picture can leave both edges clamped to the same side, which gives an
    // empty rectangle and no redraw.
    const int left = clampTo(std::floor(middle.x - reach), width);
    const int bottom = clampTo(std::floor(middle.y - reach), height);
    const int right = clampTo(std::ceil(middle.x + reach), width);
    const int top = clampTo(std::ceil(middle.y + reach), height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
  }
  // With kEveryStreak the blend factor stays 0, so the empty texture on unit 1 adds nothing.
  Use(centre_, center, strength, halved ? kFullResolutionPixels : kEveryStreak);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace engine::gl
