#pragma once
// The haptic pulse on a game controller that can rumble, while one is plugged in when the game starts;
// without one the pulses are only counted.
#include <SDL.h>

namespace app {

class ControllerRumble {
 public:
  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

 private:
  SDL_GameController* controller_ = nullptr;
};

}  // namespace app
