#pragma once
// Kinds stored by member name in content files: one table of names, indexed by the member's value,
// serves both directions.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Empty for a value outside the table.
template <class E, size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::string_view();
}

// The member named exactly `name`.
template <class E, size_t N>
constexpr std::optional<E> ParseEnumName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace engine
