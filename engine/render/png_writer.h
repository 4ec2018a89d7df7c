#pragma once
// Writes an 8-bit RGBA picture as a PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width × height pixels, rows from the top, four bytes each. The picture is encoded in
// memory and written beside `path` first, every write and the close checked, then renamed over it: a
// full disk or an unwritable folder leaves no broken picture behind. False, with `problem` saying why,
// when the sizes do not match or the file could not be written whole.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& problem);

}  // namespace engine
