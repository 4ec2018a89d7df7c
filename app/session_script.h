#pragma once
// The script of a scripted session: one command a line, read whole before anything runs, so that a
// typo far down a script stops it before the game starts.
//
// A line is words separated by blanks. A word in double quotes may hold blanks and '#' (no escapes;
// "" is the empty word). Outside quotes '#' starts a comment that runs to the end of the line.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/autopilot.h"
#include "engine/core/math.h"

namespace app {

namespace session {

// Bounds that keep a session from running for ever.
inline constexpr float kMaxWaitSeconds = 3600.f;
inline constexpr float kMaxDragSeconds = 60.f;

struct Wait {
  float seconds = 0.f;
  bool operator==(const Wait&) const = default;
};
struct Tap {
  std::string widget;
  bool operator==(const Tap&) const = default;
};
struct Drag {
  engine::Vector2 by{0.f};  // screen pixels, y up
  float seconds = 0.f;
  bool operator==(const Drag&) const = default;
};
struct Race {
  AutopilotMode autopilot = AutopilotMode::idle;
  bool operator==(const Race&) const = default;
};
struct ExpectScene {
  std::string scene;
  bool operator==(const ExpectScene&) const = default;
};
struct ExpectText {
  std::string widget;
  std::string text;
  bool operator==(const ExpectText&) const = default;
};
struct ExpectPref {
  std::string key;
  std::string value;
  bool operator==(const ExpectPref&) const = default;
};
struct ExpectCash {
  int cash = 0;
  bool operator==(const ExpectCash&) const = default;
};
struct State {
  bool operator==(const State&) const = default;
};

using Command = std::variant<Wait, Tap, Drag, Race, ExpectScene, ExpectText, ExpectPref, ExpectCash, State>;

struct Line {
  int number = 0;  // from 1
  Command command;
  bool operator==(const Line&) const = default;
};

struct Script {
  std::vector<Line> lines;  // only the lines with a command
  // The first problem found and its line; a script with a problem must not run.
  int errorLine = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

Script Parse(std::string_view text);

}  // namespace session

}  // namespace app
