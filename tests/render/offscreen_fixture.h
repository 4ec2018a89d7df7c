#pragma once
// A hidden OpenGL context shared by a suite, and pictures read back from the renderer. Tests skip when no
// context can be made (no GL driver on the machine).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace engine::render_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  int Brightest() const { return std::max({r, g, b}); }
};

// Rows from the top, as the renderer returns them; positions are asked from the bottom, as Screen counts.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Rgb At(const Vector3& screenPoint) const {
    return At(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
  }
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& match) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += match(At(x, y));
    }
    return n;
  }
  int Count(const std::function<bool(Rgb)>& match) const { return Count(0, 0, width, height, match); }
};

inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb ToRgb(const Color& c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// The pixel is the colour lit by some amount of white light the renderer can give, each channel within
// `tolerance` (a blurred picture needs more).
inline ::testing::AssertionResult LitAs(Rgb pixel, const Color& color, const RenderSettings& settings,
                                        float tolerance = 0.02f) {
  const glm::vec3 p = glm::vec3(pixel.r, pixel.g, pixel.b) / 255.f;
  const glm::vec3 c{color.r, color.g, color.b};
  const float light = glm::dot(p, c) / glm::dot(c, c);
  const glm::vec3 off = glm::abs(p - c * light);
  if (light >= settings.ambient - tolerance && light <= settings.ambient + settings.diffuse + tolerance &&
      std::max({off.x, off.y, off.z}) < tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel " << pixel.r << "," << pixel.g << "," << pixel.b << " is not "
                                       << color.r << "," << color.g << "," << color.b << " under light " << light;
}

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    // One context for the whole process, never torn down: Mesa's EGL driver drops memory it allocated
    // once per process when SDL unloads it with the last GL window, which leak checkers report.
    static std::string error;
    static const GlContext* context = [] {
      GlContextOptions options;
      options.width = kWidth;
      options.height = kHeight;
      options.visible = false;
      options.resizable = false;
      options.vsync = false;
      return GlContext::Create(options, error).release();
    }();
    if (!context) GTEST_SKIP() << "no OpenGL context: " << error;
    Screen::SetResolution(kWidth, kHeight);
    renderer_ = std::make_unique<Renderer>();
  }
  void TearDown() override { renderer_.reset(); }

  Picture Draw() { return {renderer_->Capture(engine_.scenes(), kWidth, kHeight), kWidth, kHeight}; }

  Camera& MakeCamera(const Vector3& position, const Vector3& lookAt, Color background = Color::black) {
    GameObject& object = engine_.scenes().active().CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    object.transform().LookAt(lookAt);
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = background;
    return camera;
  }

  Scene& scene() { return engine_.scenes().active(); }
  Renderer& renderer() { return *renderer_; }

  Engine engine_;

 private:
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::render_test
