/*
 * Ties the engine to an SDL window in two ways. RunWindowLoop owns the loop: it hands events to
 * the application and the input source, waits if a target frame rate asks for it, runs a frame and
 * swaps buffers. PacedWindow leaves the loop to its caller, whose calls to Present show the
 * picture, empty the event queue and wait out the rest of the frame.
 */
#include "engine/render/window_loop.h"

#include <SDL.h>

#include <memory>

#include "engine/device/application.h"
#include "engine/device/memory_pressure.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_input_source.h"

namespace engine {
namespace {

void FollowWindowSize(const engine::GlContext& window) {
  engine::Screen::SetResolution(window.drawableWidth(), window.drawableHeight());
}

// SDL reports the mouse in window points; on a dense screen the picture, and Screen, have more pixels.
SDL_Event InDrawablePixels(SDL_Event event) {
  // These point into `event`, a copy taken by value, so scaling changes only what is returned.
  int* x = nullptr;
  int* y = nullptr;
  Uint32 windowId = 0;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: x = &event.button.x, y = &event.button.y, windowId = event.button.windowID; break;
    case SDL_MOUSEMOTION: x = &event.motion.x, y = &event.motion.y, windowId = event.motion.windowID; break;
    default: return event;
  }
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // With no window there is no ratio to scale by, so the position is passed on as it came.
  if (!window) return event;
  int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
  // Multiplying first, in 64 bits, keeps fractional ratios: with 1920 pixels over 1280 points, 101
  // becomes 151, whereas 1920 / 1280 alone would be cut to 1.
  if (pointsWide > 0 && pointsHigh > 0) {
    *x = static_cast<int>(static_cast<long long>(*x) * pixelsWide / pointsWide);
    *y = static_cast<int>(static_cast<long long>(*y) * pixelsHigh / pointsHigh);
  }
  return event;
}

// False when the event asks the game to end (the window closing; ESC is the game's own to handle).
bool Handle(const SDL_Event& event, const engine::GlContext& window) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_APP_LOWMEMORY: engine::Application::RaiseLowMemory(); return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: FollowWindowSize(window); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::RaiseFocusChanged(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::RaiseFocusChanged(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine::Application::RaisePauseChanged(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine::Application::RaisePauseChanged(false); break;
        default: break;
      }
      return true;
    default: return true;
  }
}

}  // namespace

// Returns once the window is closed or the application has asked to quit; a quit during a frame
// lets that frame finish and be shown.
void RunWindowLoop(Engine& engine, GlContext& window, Renderer& renderer, WindowFrameObserver* observer) {
  auto input = std::make_shared<engine::SdlInputSource>();
  engine.input().SetSource(observer ? observer->Wrap(input) : input);
  FollowWindowSize(window);
  engine.SetRenderHook([&] { renderer.Render(engine.scenes(), engine::Screen::width(), engine::Screen::height()); });

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // The kernel's word that memory runs short joins SDL's own low-memory event.
  engine::MemoryPressureWatch pressure(std::make_unique<engine::KernelMemoryPressure>());
  bool running = true;
  while (running && !engine::Application::quitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // Screen follows a resize before the input source flips positions with its height.
      running = Handle(event, window) && running;
      input->Feed(InDrawablePixels(event));
    }
    pressure.Update(static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond);
    // Vsync paces the loop; a target frame rate below the display's holds it back further.
    if (const int target = engine::Application::targetFrameRate(); target > 0) {
      // At a target of 30 a frame is 33.3 ms; if 10 ms have gone since the last frame began, the
      // sleep is 23 ms, the fraction being cut off.
      const double frame = 1.0 / target;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
      if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    // Read after the wait, so that the time given to the engine includes it.
    const Uint64 now = SDL_GetPerformanceCounter();
    const float frameSeconds = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    if (observer) observer->BeforeFrame(frameSeconds);
    engine.Frame(frameSeconds);
    if (observer) observer->AfterFrame();
    // The time from before the frame, not a new reading, so the next interval also covers this
    // frame's work and its swap.
    last = now;
    // Swapping comes after AfterFrame because the back buffer's contents are undefined once it has
    // been swapped.
    window.SwapBuffers();
  }
  // The hook refers to the caller's renderer, which may be gone after this returns, so the engine
  // must not keep it.
  engine.SetRenderHook({});
  engine.input().SetSource(nullptr);
}

PacedWindow::PacedWindow(GlContext& window)
    : window_(window),
      ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_(SDL_GetPerformanceCounter()) {}

// Goes on returning false after the first close request or ESC, as nothing here resets stopped_.
bool PacedWindow::Present(float frameSeconds) {
  window_.SwapBuffers();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
      stopped_ = true;
    }
  }
  // Measured from the end of the previous Present, so the caller's own work counts toward the
  // frame and only the remainder is slept.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticksPerSecond_;
  if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
  // Read after the sleep, so a late frame is not made up for by shortening the next.
  last_ = SDL_GetPerformanceCounter();
  return !stopped_;
}

}  // namespace engine
