/*
 * Finds the first attached game controller that can rumble and holds it open so that Pulse can use
 * it. The search runs once, in the constructor, so a controller plugged in later is not picked up.
 * Without a match Pulse returns false.
 */
#include "engine/input/controller_rumble.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// A medium pulse: half strength on both motors for a short moment.
constexpr Uint16 kStrength = 0x7fff;
constexpr Uint32 kMilliseconds = 40;

}  // namespace

ControllerRumble::ControllerRumble() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (candidate && SDL_GameControllerHasRumble(candidate)) {
      controller_ = candidate;
    } else if (candidate) {
      // Opened only to ask about rumble, so it is closed again before the next one is tried.
      SDL_GameControllerClose(candidate);
    }
  }
  if (!controller_) return;
  engine::EngineLog::Info(std::string("haptics on ") + SDL_GameControllerName(controller_));
}

ControllerRumble::~ControllerRumble() {
  // The controller has to be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Pulse() const {
  return controller_ && SDL_GameControllerRumble(controller_, kStrength, kStrength, kMilliseconds) == 0;
}

}  // namespace engine
