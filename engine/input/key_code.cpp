/*
 * Maps keys to their replay names and back by searching one shared table, where an unknown key
 * gives an empty name and an unknown name gives nullopt.
 */
#include "engine/input/key_code.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new key needs a row here and a larger kKeyCodeCount; unfilled rows would become Escape with an
// empty name.
constexpr std::array<std::pair<KeyCode, std::string_view>, kKeyCodeCount> kNames{{
    {KeyCode::Escape, "escape"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::A, "a"},
    {KeyCode::D, "d"},
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
}};

}  // namespace

std::string_view KeyName(KeyCode key) {
  for (const auto& [code, name] : kNames) {
    if (code == key) return name;
  }
  return "";
}

std::optional<KeyCode> KeyNamed(std::string_view name) {
  for (const auto& [code, known] : kNames) {
    if (known == name) return code;
  }
  return std::nullopt;
}

}  // namespace engine
