#pragma once
// Writes an 8-bit RGBA picture as a PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width × height pixels, rows from the top, four bytes each. The picture is encoded in
// memory, then written with every write and the close checked: a file that could not be written whole
// (a full disk) is removed rather than left broken. False, with `problem` saying why, when the sizes do
// not match or the file could not be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& problem);

}  // namespace engine
