#pragma once
// The keyboard keys the game listens to, with the names replays write them under.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode { Escape, LeftArrow, RightArrow, UpArrow, DownArrow, A, D, Space, Return };
inline constexpr int kKeyCodeCount = 9;

std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyNamed(std::string_view name);

}  // namespace engine
