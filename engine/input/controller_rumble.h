#pragma once
// The rumble of a game controller that can rumble, while one is plugged in when the game starts; without
// one there is nothing to pulse.
struct _SDL_GameController;

namespace engine {

class ControllerRumble {
 public:
  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  bool connected() const { return controller_ != nullptr; }
  // A medium pulse; false when no controller rumbled.
  bool Pulse() const;

 private:
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
