#pragma once
// The whole number a label shows, as screens read amounts back from their labels; a label that shows
// none reads as 0.
#include <charconv>
#include <string_view>

namespace game {

inline int LabelAmount(std::string_view text) {
  int amount = 0;
  std::from_chars(text.data(), text.data() + text.size(), amount);
  return amount;
}

}  // namespace game
