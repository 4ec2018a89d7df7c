/*
 * Carries out a parsed script by visiting each command with the runner itself, so the command's
 * type picks the operator() that handles it. Commands that act on the game push input events and
 * step frames; the expectations step none, so they see the game as the last frame left it. A
 * handler returns nothing on success or a failure without a line number, which Run adds. A new
 * command type needs an overload here, or the visit does not compile.
 */
#include "app/session_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/autopilot.h"
#include "app/race_runner.h"
#include "engine/input/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/in_game_ui.h"

namespace app {
namespace {

using Result = std::optional<SessionFailure>;

Result Fail(int exitCode, std::string message) { return SessionFailure{exitCode, 0, std::move(message)}; }

Result Mismatch(const std::string& what, const std::string& expected, const std::string& seen) {
  return Fail(1, what + ": expected " + expected + ", saw " + seen);
}

// Exact for whole numbers and texts; a float matches the float nearest to the written number.
bool StoredAs(const engine::PrefsStore::Setting& setting, const std::string& written) {
  // The whole word must be used up by the number: for a stored whole number 12, "12" matches, but
  // "12.0" stops at the point and does not.
  const char* begin = written.data();
  const char* end = begin + written.size();
  if (const auto* whole = std::get_if<std::int32_t>(&setting.value)) {
    std::int32_t value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    return ec == std::errc{} && stop == end && value == *whole;
  }
  // Reading straight into a float makes "0.1" equal to a stored 0.1f, which a comparison in double
  // would not. NaN is unequal to itself, so it needs a test of its own.
  if (const auto* real = std::get_if<float>(&setting.value)) {
    float value = 0.f;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    return ec == std::errc{} && stop == end && (value == *real || (std::isnan(value) && std::isnan(*real)));
  }
  return std::get<std::string>(setting.value) == written;
}

}  // namespace

SessionRunner::SessionRunner(engine::Engine& engine, engine::ScriptedInputSource& input, StatePrinter printState)
    : engine_(engine), input_(input), printState_(std::move(printState)) {}

std::optional<SessionFailure> SessionRunner::Run(const session::Script& script) {
  for (const session::Line& line : script.lines) {
    if (Result failure = std::visit(*this, line.command)) {
      failure->line = line.number;
      return failure;
    }
  }
  return std::nullopt;
}

// Rounds to the nearest frame: at 60 frames a second 0.5 s gives 30 frames, 0.01 s gives 1 and
// 0.005 s gives none.
int SessionRunner::FramesFor(float seconds) const {
  return static_cast<int>(std::lround(seconds / engine_.options().frameStep));
}

std::string SessionRunner::ActiveScene() { return engine_.scenes().active().name(); }

Result SessionRunner::operator()(const session::Wait& wait) {
  engine_.RunFrames(FramesFor(wait.seconds));
  return std::nullopt;
}

Result SessionRunner::operator()(const session::Tap& tap) {
  // Aiming comes first, so a tap that a person could not make fails before any input is pushed.
  const TapAim aim = AimTap(engine_.scenes(), tap.widget);
  const std::string widget = "widget " + QuotedText(tap.widget);
  switch (aim.problem) {
    case TapAim::Problem::Unknown:
      return Fail(2, "tap: no widget named " + QuotedText(tap.widget) + " in scene " + QuotedText(ActiveScene()));
    case TapAim::Problem::Inactive: return Fail(1, "tap: " + widget + " is not active");
    case TapAim::Problem::NotInteractable: return Fail(1, "tap: " + widget + " is not interactable");
    case TapAim::Problem::Covered:
      return Fail(1, aim.coveredBy.empty() ? "tap: " + widget + " takes no taps at its centre"
                                           : "tap: " + widget + " is covered by " + QuotedText(aim.coveredBy));
    case TapAim::Problem::None: break;
  }
  // Down and up in frames of their own, as the input system shows every tap.
  input_.Push(engine::InputEvent::Down(aim.at));
  engine_.Frame();
  input_.Push(engine::InputEvent::Up(aim.at));
  engine_.Frame();
  return std::nullopt;
}

Result SessionRunner::operator()(const session::Drag& drag) {
  const engine::Vector2 from{static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f};
  // At least one step, so that a drag of 0 seconds still sends a move between its down and up.
  const int steps = std::max(1, FramesFor(drag.seconds));
  input_.Push(engine::InputEvent::Down(from));
  engine_.Frame();
  for (int step = 1; step <= steps; ++step) {
    // Each position is worked out from the start rather than added to the last, so rounding does
    // not build up. A drag by 120 pixels in 0.1 s takes 6 steps of 20 and ends at the full 120.
    input_.Push(engine::InputEvent::Move(from + drag.by * (static_cast<float>(step) / static_cast<float>(steps))));
    engine_.Frame();
  }
  input_.Push(engine::InputEvent::Up(from + drag.by));
  engine_.Frame();
  return std::nullopt;
}

Result SessionRunner::operator()(const session::Race& race) {
  const game::InGameUI* controller = game::InGameUI::instance;
  // A controller alone is not enough: it must belong to the active scene, hence the comparison of
  // scene addresses.
  if (!controller || &controller->gameObject().scene() != &engine_.scenes().active()) {
    return Fail(1, "race: no race in scene " + QuotedText(ActiveScene()));
  }
  Autopilot pilot(race.autopilot, input_);
  RaceOptions options;
  options.reportProgress = false;
  RaceWatch watch;
  DriveRace(engine_, pilot, options, watch);
  pilot.Lift();
  // One more frame after the pilot lifts, so that its last input is taken in before the next
  // command pushes its own.
  engine_.Frame();
  return std::nullopt;
}

Result SessionRunner::operator()(const session::ExpectScene& expect) {
  const std::string scene = ActiveScene();
  if (scene == expect.scene) return std::nullopt;
  return Mismatch("expect-scene", QuotedText(expect.scene), QuotedText(scene));
}

Result SessionRunner::operator()(const session::ExpectText& expect) {
  // Several widgets may share a name. One active widget with the right text is enough; otherwise
  // the message quotes the first active one, or says that none is shown.
  const std::vector<engine::GameObject*> widgets = FindWidgets(engine_.scenes(), expect.widget);
  if (widgets.empty()) {
    return Fail(2,
                "expect-text: no widget named " + QuotedText(expect.widget) + " in scene " + QuotedText(ActiveScene()));
  }
  std::optional<std::string> seen;
  for (const engine::GameObject* widget : widgets) {
    if (!widget->activeInHierarchy()) continue;
    const std::optional<std::string> text = WidgetText(*widget);
    // A widget without text gives an empty optional, which equals no string, so it does not pass
    // even when the expected text is "".
    if (text == expect.text) return std::nullopt;
    if (!seen) seen = text ? QuotedText(*text) : "no text";
  }
  return Mismatch("expect-text " + expect.widget, QuotedText(expect.text), seen.value_or("it is not shown"));
}

Result SessionRunner::operator()(const session::ExpectPref& expect) {
  // Searches the list of stored settings instead of asking for a value, so that a missing key is
  // reported as such and its stored type is known.
  const std::vector<engine::PrefsStore::Setting> settings = engine::PlayerPrefs::List();
  const auto stored = std::find_if(settings.begin(), settings.end(), [&](const engine::PrefsStore::Setting& setting) {
    return setting.key == expect.key;
  });
  if (stored == settings.end()) return Mismatch("expect-pref " + expect.key, expect.value, "nothing stored");
  if (StoredAs(*stored, expect.value)) return std::nullopt;
  return Mismatch("expect-pref " + expect.key, expect.value, SettingText(*stored));
}

Result SessionRunner::operator()(const session::ExpectCash& expect) {
  const game::CashManager* wallet = game::CashManager::instance;
  if (!wallet) return Mismatch("expect-cash", std::to_string(expect.cash), "no wallet yet");
  const int cash = wallet->GetTotalCash();
  if (cash == expect.cash) return std::nullopt;
  return Mismatch("expect-cash", std::to_string(expect.cash), std::to_string(cash));
}

Result SessionRunner::operator()(const session::State&) {
  printState_(CaptureState(engine_));
  return std::nullopt;
}

}  // namespace app
