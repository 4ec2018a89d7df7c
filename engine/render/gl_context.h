#pragma once
// A window with an OpenGL 3.3 core context, made current on creation. A hidden one serves offscreen
// drawing (screenshots, tests): with no display it runs on SDL's offscreen driver, through EGL.
#include <memory>
#include <string>

namespace engine {

struct GlContextOptions {
  std::string title = "Slide Racer";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool resizable = true;
  bool vsync = true;
};

class GlContext {
 public:
  // Null, with the reason in `error`, when no window or no OpenGL 3.3 core context can be had. Reports
  // the device's memory to SystemInfo when the driver tells it.
  static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // The window's size in pixels as drawn into (larger than its size in points on dense screens).
  int drawableWidth() const;
  int drawableHeight() const;
  void SwapBuffers();
  // Waits until everything drawn so far is done (timing).
  void Finish();
  // The driver's name for the device, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string rendererName() const;

 private:
  struct Impl;
  explicit GlContext(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A display to open a visible window on: DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

}  // namespace engine
