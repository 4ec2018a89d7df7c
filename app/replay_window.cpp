/*
 * Shows a replay by giving ReplayRace two callbacks: one hooks a renderer onto the engine it is
 * handed, the other presents each frame and answers whether to go on. The window, renderer and
 * pacer are locals here, and the callbacks hold references to them, so neither callback may be
 * kept after this function returns.
 */
#include "app/replay_window.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window_loop.h"
#include "scenes/game_render_settings.h"

namespace app {

std::optional<WindowReplay> ReplayInWindow(const scenes::GameContent& content, const RaceRecording& recording) {
  std::string error;
  const engine::GlContextOptions options{.title = "Slide Racer replay",
                                         .width = recording.screenWidth,
                                         .height = recording.screenHeight,
                                         .resizable = false};
  std::unique_ptr<engine::GlContext> window = engine::GlContext::Create(options, error);
  if (!window) {
    engine::EngineLog::Warning("no replay window: " + error);
    return std::nullopt;
  }
  // Declared after the window so that it is destroyed first, while the GL context still exists.
  engine::Renderer renderer(scenes::GameRenderSettings());
  WindowReplay replay;
  engine::PacedWindow paced(*window);
  ReplayView view;
  view.attach = [&](engine::Engine& engine) {
    // The recorded screen size, whatever the window got: the race's interface was laid out for it.
    engine.SetRenderHook([&renderer, scenes = &engine.scenes()] {
      renderer.Render(*scenes, engine::Screen::width(), engine::Screen::height());
    });
  };
  view.present = [&](float frameSeconds) {
    replay.stopped = !paced.Present(frameSeconds);
    return !replay.stopped;
  };
  replay.result = ReplayRace(content, recording, view);
  return replay;
}

}  // namespace app
