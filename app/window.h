#pragma once
// The windowed main loop: SDL events to the engine's input and the application's notifications, one
// engine frame per displayed frame on the measured real time, drawn by the renderer.
#include "app/race_recorder.h"
#include "engine/loop/engine.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace app {

// Runs until the window is closed, ESC is pressed or the application asks to quit. With `recorder` the
// window's input reaches the engine through it, and it is told of every frame.
void RunWindowLoop(engine::Engine& engine, engine::GlContext& window, engine::Renderer& renderer,
                   RaceRecorder* recorder = nullptr);

}  // namespace app
