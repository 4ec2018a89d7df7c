#pragma once
// Runs a scripted session's commands on a running game: each one through the engine's frame loop and
// its scripted input source, as a person's taps and drags; each expectation read from the UI tree, the
// stored settings and the wallet. It never reaches into game objects to change them.
#include <functional>
#include <optional>
#include <string>

#include "app/session_script.h"
#include "app/session_state.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"

namespace app {

struct SessionFailure {
  // 1: the game did not do what the script expected, or a person could not have done what it asks;
  // 2: the script names a widget that is not there.
  int exitCode = 1;
  int line = 0;
  std::string message;  // starts with the command's name
};

class SessionRunner {
 public:
  using StatePrinter = std::function<void(const SessionState&)>;

  // `input` must be the engine's input source.
  SessionRunner(engine::Engine& engine, engine::ScriptedInputSource& input, StatePrinter printState);

  // Runs the lines in order and stops at the first that fails. The script must be one that parsed.
  std::optional<SessionFailure> Run(const session::Script& script);

  // Each returns the problem, if any; the line is filled in by Run.
  std::optional<SessionFailure> operator()(const session::Wait& wait);
  std::optional<SessionFailure> operator()(const session::Tap& tap);
  std::optional<SessionFailure> operator()(const session::Drag& drag);
  std::optional<SessionFailure> operator()(const session::Race& race);
  std::optional<SessionFailure> operator()(const session::ExpectScene& expect);
  std::optional<SessionFailure> operator()(const session::ExpectText& expect);
  std::optional<SessionFailure> operator()(const session::ExpectPref& expect);
  std::optional<SessionFailure> operator()(const session::ExpectCash& expect);
  std::optional<SessionFailure> operator()(const session::State& state);

 private:
  int FramesFor(float seconds) const;
  std::string ActiveScene();

  engine::Engine& engine_;
  engine::ScriptedInputSource& input_;
  StatePrinter printState_;
};

}  // namespace app
