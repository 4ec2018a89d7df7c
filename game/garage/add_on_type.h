#pragma once
// The kinds of add-on a car takes; the member names are part of stored keys and analytics events.
#include <optional>
#include <string_view>

namespace game {

enum class AddOnType : int { None = 0, Wheels = 1, Paint = 2, Wings = 3 };

std::string_view ToString(AddOnType type);
std::optional<AddOnType> ParseAddOnType(std::string_view name);

}  // namespace game
