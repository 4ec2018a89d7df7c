#pragma once
// The windowed main loop: SDL events to the engine's input and the application's notifications, one
// engine frame per displayed frame on the measured real time, drawn by the renderer.
#include <cstdint>
#include <memory>

#include "engine/input/input_source.h"
#include "engine/loop/engine.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace engine {

// Sees the window loop's frames (a race recorder does): the window's input reaches the engine through
// Wrap, and it is told of every frame before and after it runs.
class WindowFrameObserver {
 public:
  virtual std::shared_ptr<InputSource> Wrap(std::shared_ptr<InputSource> input) = 0;
  virtual void BeforeFrame(float unscaledDelta) = 0;
  virtual void AfterFrame() = 0;

 protected:
  ~WindowFrameObserver() = default;
};

// Runs until the window is closed, ESC is pressed or the application asks to quit. With `observer` the
// window's input reaches the engine through it, and it is told of every frame.
void RunWindowLoop(Engine& engine, GlContext& window, Renderer& renderer, WindowFrameObserver* observer = nullptr);

// Frames shown at a pace of their own rather than the engine's (a recorded race at its recorded pace):
// each Present shows the picture, reads the window's events and waits out the rest of the frame's time.
class PacedWindow {
 public:
  explicit PacedWindow(GlContext& window);
  // False from the moment the window is closed or ESC pressed.
  bool Present(float frameSeconds);

 private:
  GlContext& window_;
  double ticksPerSecond_;
  uint64_t last_;
  bool stopped_ = false;
};

}  // namespace engine
