/*
 * Turns a script's text into typed commands. Parse cuts the text into lines, ParseLine splits a
 * line into words and finds the first one in the table of forms, and that form's builder reads the
 * remaining words. An error string is handed down through these steps: whoever finds a problem
 * fills it, a non-empty one means failure, and Parse adds the line number. Names of widgets,
 * scenes and keys are not checked here, since only the running game can tell whether they exist.
 */
#include "app/session_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace app::session {
namespace {

using Words = std::vector<std::string>;

// Carriage return counts as a blank so that scripts with Windows line ends parse the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; false, with `error` set, when a quote is out of place.
bool SplitWords(std::string_view line, Words& words, std::string& error) {
  size_t at = 0;
  while (at < line.size()) {
    if (IsBlank(line[at])) {
      ++at;
      continue;
    }
    // A comment may also follow a word directly: `tap Play#now` gives the words tap and Play.
    // Inside quotes a # is ordinary text.
    if (line[at] == '#') break;
    size_t end = at;
    if (line[at] == '"') {
      end = line.find('"', at + 1);
      // There are no escapes, so a quoted word cannot hold a quote itself. Two quotes with nothing
      // between them give an empty word, which still counts as an argument.
      if (end == std::string_view::npos) {
        error = "a quote is not closed";
        return false;
      }
      words.emplace_back(line.substr(at + 1, end - at - 1));
      ++end;
      // Refuses text stuck to a closing quote, as in "a"b, which would otherwise split into two
      // words unnoticed.
      if (end < line.size() && !IsBlank(line[end]) && line[end] != '#') {
        error = "a closing quote must end its word";
        return false;
      }
    } else {
      while (end < line.size() && !IsBlank(line[end]) && line[end] != '#') {
        if (line[end] == '"') {
          error = "a quote must start its word";
          return false;
        }
        ++end;
      }
      words.emplace_back(line.substr(at, end - at));
    }
    at = end;
  }
  return true;
}

// The number must fill the word, so "1.5s" is refused. from_chars also accepts "inf" and "nan",
// which the last test turns away.
bool ReadFloat(const std::string& word, float& value) {
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc{} && stop == end && std::isfinite(value);
}

// A number too large for an int sets the error code and is refused, not wrapped.
bool ReadInt(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc{} && stop == end;
}

// In JSON quotes, so that control characters and broken UTF-8 in a script cannot garble the message.
std::string Quoted(const std::string& word) {
  return nlohmann::json(word).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds the command from its arguments, or sets `error`.
using Builder = std::function<Command(const Words& args, std::string& error)>;

Command BuildWait(const Words& args, std::string& error) {
  Wait wait;
  if (!ReadFloat(args[0], wait.seconds) || wait.seconds < 0.f || wait.seconds > kMaxWaitSeconds) {
    error = "wait: SECONDS must be a number from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + ", not " +
            Quoted(args[0]);
  }
  // Returned even when `error` is set; ParseLine then throws the command away.
  return wait;
}

Command BuildDrag(const Words& args, std::string& error) {
  Drag drag;
  if (!ReadFloat(args[0], drag.by.x)) {
    error = "drag: DX must be a number of pixels, not " + Quoted(args[0]);
  } else if (!ReadFloat(args[1], drag.by.y)) {
    error = "drag: DY must be a number of pixels, not " + Quoted(args[1]);
  } else if (!ReadFloat(args[2], drag.seconds) || drag.seconds < 0.f || drag.seconds > kMaxDragSeconds) {
    error = "drag: SECONDS must be a number from 0 to " + std::to_string(static_cast<int>(kMaxDragSeconds)) + ", not " +
            Quoted(args[2]);
  }
  return drag;
}

Command BuildRace(const Words& args, std::string& error) {
  const std::optional<AutopilotMode> mode = ParseAutopilotMode(args[0]);
  if (!mode) error = "race: AUTOPILOT must be idle, weave, fly or crash, not " + Quoted(args[0]);
  // The fallback only fills a command that is discarded, because `error` is set whenever there is
  // no mode.
  return Race{mode.value_or(AutopilotMode::idle)};
}

Command BuildExpectCash(const Words& args, std::string& error) {
  ExpectCash expect;
  if (!ReadInt(args[0], expect.cash)) error = "expect-cash: N must be a whole number, not " + Quoted(args[0]);
  return expect;
}

struct CommandForm {
  std::string_view name;
  std::string_view arguments;  // as the usage line names them
  // ParseLine checks this before calling `build`, which is why the builders index their arguments
  // without looking at the size. It must cover the highest index the builder uses.
  size_t count;
  Builder build;
};

// Built once, on the first call. A new command needs a row here and the array size raised in both
// places.
const std::array<CommandForm, 9>& Forms() {
  static const std::array<CommandForm, 9> forms = {{
      {"wait", "SECONDS", 1, BuildWait},
      {"tap", "NAME", 1, [](const Words& args, std::string&) -> Command { return Tap{args[0]}; }},
      {"drag", "DX DY SECONDS", 3, BuildDrag},
      {"race", "AUTOPILOT", 1, BuildRace},
      {"expect-scene", "NAME", 1, [](const Words& args, std::string&) -> Command { return ExpectScene{args[0]}; }},
      {"expect-text", "NAME TEXT", 2,
       [](const Words& args, std::string&) -> Command {
         return ExpectText{args[0], args[1]};
       }},
      {"expect-pref", "KEY VALUE", 2,
       [](const Words& args, std::string&) -> Command {
         return ExpectPref{args[0], args[1]};
       }},
      {"expect-cash", "N", 1, BuildExpectCash},
      {"state", "", 0, [](const Words&, std::string&) -> Command { return State{}; }},
  }};
  return forms;
}

// Sets `error` when the line is not a command; an empty line gives no command and no error.
std::optional<Command> ParseLine(std::string_view line, std::string& error) {
  Words words;
  if (!SplitWords(line, words, error)) return std::nullopt;
  if (words.empty()) return std::nullopt;
  for (const CommandForm& form : Forms()) {
    if (words[0] != form.name) continue;
    const Words args(words.begin() + 1, words.end());
    if (args.size() != form.count) {
      // For example `drag 10 20` gives "usage: drag DX DY SECONDS (quote a word that holds
      // blanks)". The hint is left out for forms with fewer than two arguments.
      error = "usage: " + std::string(form.name) + (form.count ? " " + std::string(form.arguments) : "") +
              (form.count > 1 ? " (quote a word that holds blanks)" : "");
      return std::nullopt;
    }
    Command command = form.build(args, error);
    if (!error.empty()) return std::nullopt;
    return command;
  }
  error = "unknown command " + Quoted(words[0]);
  return std::nullopt;
}

}  // namespace

// Stops at the first bad line; the lines read before it stay in the script, so callers must check
// ok() before running it.
Script Parse(std::string_view text) {
  Script script;
  int number = 0;
  // `start` may equal the size, which reads a last empty line and is harmless. In "wait 1\nstate",
  // 12 characters long, the first line ends at 6 and the second starts at 7; no newline follows,
  // so its end is 12, and 13 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    ++number;
    std::string error;
    std::optional<Command> command = ParseLine(text.substr(start, end - start), error);
    if (!error.empty()) {
      script.errorLine = number;
      script.error = std::move(error);
      return script;
    }
    // Blank and comment lines add no command but were counted above, so the numbers match the
    // file.
    if (command) script.lines.push_back({number, std::move(*command)});
    start = end + 1;
  }
  return script;
}

}  // namespace app::session
