/*
 * Converts planning types to their names and back through one table.
 */
#include "game/common/type_of_ai.h"

#include "engine/content/enum_names.h"

namespace game {
namespace {

// Order must match TypeOfAI's values, and kTypeOfAICount must grow with them.
constexpr std::array<std::string_view, kTypeOfAICount> kNames{"wayPointOnly", "dynamicJumps", "staticJumps", "smartAI"};

}  // namespace

std::string_view ToString(TypeOfAI type) { return engine::EnumName(kNames, type); }

std::optional<TypeOfAI> ParseTypeOfAI(std::string_view name) { return engine::ParseEnumName<TypeOfAI>(kNames, name); }

}  // namespace game
