#pragma once
// Writes an 8-bit RGBA picture as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// `rgba` holds width × height pixels, rows from the top, four bytes each. False when the sizes do not
// match or the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
