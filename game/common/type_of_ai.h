#pragma once
// How a computer driver plans its jumps; stored by member name in the AI roster.
#include <optional>
#include <string_view>

namespace game {

enum class TypeOfAI : int {
  wayPointOnly = 0,
  dynamicJumps = 1,
  staticJumps = 2,
  smartAI = 3,
};

inline constexpr int kTypeOfAICount = 4;

std::string_view ToString(TypeOfAI type);
std::optional<TypeOfAI> ParseTypeOfAI(std::string_view name);

}  // namespace game
