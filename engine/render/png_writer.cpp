#include "engine/render/png_writer.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  constexpr int kChannels = 4;
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels) {
    return false;
  }
  return stbi_write_png(path.string().c_str(), width, height, kChannels, rgba.data(), width * kChannels) != 0;
}

}  // namespace engine
