/*
 * Turns input events into JSON lines and back, and moves whole recordings between memory and a
 * file. Saving writes one line for each entry; loading parses line by line and drops what does not
 * parse, so one damaged line does not lose the rest. Both directions share one table of type
 * names, which keeps written and accepted names the same.
 */
#include "engine/input/input_replay.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {
// Names stored in replay files: renaming one makes the lines already saved under the old name
// unreadable.
constexpr std::array<std::pair<InputEvent::Type, std::string_view>, 6> kTypeNames{{
    {InputEvent::Type::Down, "down"},
    {InputEvent::Type::Move, "move"},
    {InputEvent::Type::Up, "up"},
    {InputEvent::Type::Cancel, "cancel"},
    {InputEvent::Type::KeyDown, "keydown"},
    {InputEvent::Type::KeyUp, "keyup"},
}};

std::string_view NameOf(InputEvent::Type type) {
  for (const auto& [t, name] : kTypeNames) {
    if (t == type) return name;
  }
  return "move";
}

std::optional<InputEvent::Type> TypeNamed(std::string_view name) {
  for (const auto& [t, n] : kTypeNames) {
    if (n == name) return t;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReplayEntry> ParseReplayEntryLine(std::string_view line) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below.
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto frame = j.find("frame");
  auto type = j.find("type");
  auto pointer = j.find("pointer");
  auto x = j.find("x");
  auto y = j.find("y");
  // The frame must be a non-negative whole number: 12 passes, while -1 and 12.0 are rejected.
  // Coordinates may be whole or fractional.
  if (frame == j.end() || !frame->is_number_unsigned() || type == j.end() || !type->is_string() || pointer == j.end() ||
      !pointer->is_number_integer() || x == j.end() || !x->is_number() || y == j.end() || !y->is_number()) {
    return std::nullopt;
  }
  auto kind = TypeNamed(type->get_ref<const std::string&>());
  if (!kind) return std::nullopt;
  InputEvent event{*kind, pointer->get<int>(), Vector2(x->get<float>(), y->get<float>())};
  // A key event is rebuilt from its key name, so the line's pointer number and position are
  // checked above but then replaced by the key's own pointer and zero.
  if (event.isKey()) {
    auto name = j.find("key");
    const std::optional<KeyCode> key =
        name != j.end() && name->is_string() ? KeyNamed(name->get_ref<const std::string&>()) : std::nullopt;
    if (!key) return std::nullopt;
    event = event.type == InputEvent::Type::KeyDown ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key);
  }
  return ReplayEntry{frame->get<uint64_t>(), event};
}

std::string ReplayEntryLine(const ReplayEntry& entry) {
  nlohmann::json line = {{"frame", entry.frame},
                         {"type", NameOf(entry.event.type)},
                         {"pointer", entry.event.pointerId},
                         {"x", entry.event.position.x},
                         {"y", entry.event.position.y}};
  if (entry.event.isKey()) line["key"] = KeyName(entry.event.key);
  return line.dump();
}

bool InputReplay::Save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::trunc);
  for (const ReplayEntry& e : entries_) out << ReplayEntryLine(e) << '\n';
  // Flushing first brings out errors still hidden in the buffer, so the test below covers the last
  // lines too.
  out.flush();
  if (!out) {
    EngineLog::Warning("input replay not written: " + file.string());
    return false;
  }
  return true;
}

bool InputReplay::Load(const std::filesystem::path& file) {
  // Cleared before opening, so a failed load does not leave the earlier entries behind.
  entries_.clear();
  std::ifstream in(file);
  if (!in) {
    EngineLog::Warning("input replay not found: " + file.string());
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Blank lines are passed over without a warning but still counted, so reported numbers match
    // the file.
    if (line.empty()) continue;
    if (auto entry = ParseReplayEntryLine(line)) {
      entries_.push_back(*entry);
    } else {
      EngineLog::Warning(file.string() + ":" + std::to_string(lineNumber) + ": not an input event, skipped");
    }
  }
  return true;
}

}  // namespace engine
