#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

// Writes all of `bytes` to `file`; false, with the system's reason, at the first write or close that fails.
// What such a failure left is a broken picture and is removed; a device or pipe named as the output is
// left alone.
bool WriteWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& problem) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    problem = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  const int writeError = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return true;
  problem = std::strerror(written ? errno : writeError);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return false;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& problem) {
  constexpr int kChannels = 4;
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels) {
    problem = "the picture's pixels do not match its size";
    return false;
  }
  std::vector<std::uint8_t> encoded;
  if (stbi_write_png_to_func(AppendBytes, &encoded, width, height, kChannels, rgba.data(), width * kChannels) == 0) {
    problem = "the picture could not be encoded";
    return false;
  }
  return WriteWhole(path, encoded, problem);
}

}  // namespace engine
