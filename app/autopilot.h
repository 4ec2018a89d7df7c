#pragma once
// Drives the player's car in a headless race the way a person would: a tap on the start button, then
// finger drags on the screen, all through scripted touches that the engine reads like real ones.
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/scripted_input_source.h"
#include "game/race_ui/in_game_ui.h"

namespace app {

enum class AutopilotMode {
  idle,   // never touches the screen after the start tap
  weave,  // drags gently from side to side, well within the slide
  fly,    // swipes off the slide, then steers back toward it in flight
  crash,  // swipes off the slide, then steers away from it toward the ground; lets go once put back
};

std::optional<AutopilotMode> ParseAutopilotMode(std::string_view name);

class Autopilot {
 public:
  Autopilot(AutopilotMode mode, engine::ScriptedInputSource& input) : mode_(mode), input_(input) {}

  // Called before every frame with the race controller; queues this frame's touches.
  void Drive(game::InGameUI& ui);
  // Lifts the finger if it is still down, for a caller that stops driving; the release goes out with the
  // next frame.
  void Lift() {
    if (held_) Release();
  }

 private:
  enum class Phase { WaitingForStart, Tapping, Racing };

  void WaitForStart(game::InGameUI& ui);
  void Race(const game::Movements& car);
  void Weave(const game::Movements& car, float racing);
  void FlyOff(const game::Movements& car, float racing);
  // Pixels of drag that would throw `car` off the slide, by its steering value or by its sideways offset.
  float EjectingDrag(const game::Movements& car) const;
  void Press(engine::Vector2 at);
  void MoveBy(float dx);
  void Release();

  AutopilotMode mode_;
  engine::ScriptedInputSource& input_;
  Phase phase_ = Phase::WaitingForStart;
  std::optional<float> startShownAt_;
  float raceStartedAt_ = 0.f;
  bool held_ = false;
  engine::Vector2 finger_{0.f};
  int swipeFramesLeft_ = 0;
  float lastSwipeAt_ = -1.f;
  bool hasFlown_ = false;
};

}  // namespace app
