#pragma once
// Writing authored JSON so that a regenerated file differs from the checked-in one only where the data
// changed: 2-space indent, members in the order they were added, arrays of plain values on one line, and
// floats rounded to 4 decimals.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"

namespace engine {

// Rounded to 4 decimals, with -0 written as 0.
double JsonFloat(float value);
nlohmann::ordered_json JsonVec3(const Vector3& value);

// The document's text, ending with a newline.
std::string WriteJson(const nlohmann::ordered_json& document);
// Writes beside the target and renames over it, so a failed write never leaves half a file. False on failure.
bool SaveTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace engine
