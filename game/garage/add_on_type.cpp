/*
 * Converts add-on kinds to and from their names through one shared table.
 */
#include "game/garage/add_on_type.h"

#include <array>

#include "engine/content/enum_names.h"

namespace game {
namespace {

// In the order of the enum's values, 0 to 3; a new kind needs its name at the matching position.
constexpr std::array<std::string_view, 4> kNames{"None", "Wheels", "Paint", "Wings"};

}  // namespace

std::string_view ToString(AddOnType type) { return engine::EnumName(kNames, type); }

std::optional<AddOnType> ParseAddOnType(std::string_view name) {
  return engine::ParseEnumName<AddOnType>(kNames, name);
}

}  // namespace game
