#pragma once
// Draws a frame of the loaded scenes: the main camera's view of the meshes, the styled box colliders,
// the skid marks and particles, the camera's screen effects, and the canvases on top in screen space.
// With no camera the default sky is shown under the canvases. Canvases lay out on Screen's size, which
// callers keep equal to the picture's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/scene_draw_list.h"

namespace engine {

class Scenes;

struct RenderSettings {
  Vector3 lightDirection{-0.35f, -1.f, 0.45f};  // the way the sunlight travels
  float ambient = 0.45f;
  float diffuse = 0.6f;
  std::vector<TaggedBoxStyle> taggedBoxes{
      {"Finish", {0.42f, 0.5f, 0.25f, 1.f}},  // ground
      {"Water", {0.1f, 0.35f, 0.8f, 0.65f}},
      {"Pool", {0.55f, 0.85f, 1.f, 1.f}},
  };
  // Mixed Latin and CJK labels need a font with both: SDL_ttf has no fallback between fonts.
  std::string defaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

class Renderer {
 public:
  // Needs a current OpenGL 3.3 context (GlContext) for its whole life.
  explicit Renderer(RenderSettings settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderSettings& settings() { return settings_; }

  // Into the window, `width` x `height` pixels.
  void Render(Scenes& scenes, int width, int height);
  // The same frame drawn offscreen and read back: width x height RGBA pixels, rows from the top. Empty
  // when the offscreen picture cannot be made.
  std::vector<uint8_t> Capture(Scenes& scenes, int width, int height);

 private:
  struct Impl;
  RenderSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
