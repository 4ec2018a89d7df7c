/*
 * Copies the source into a tightly packed image, then halves it once per level. Each halving reads
 * only the previous result, so rounding adds up from level to level. Null pixels or an empty size
 * give an empty image.
 */
#include "engine/render/texture_reduce.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

RgbaImage Halve(const RgbaImage& source) {
  RgbaImage half;
  half.width = std::max(1, source.width / 2);
  half.height = std::max(1, source.height / 2);
  half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
  // Clamping lets a side of one pixel be read twice. An odd side loses its last line instead: a
  // width of 5 gives 2, which reads columns 0 to 3.
  const auto at = [&](int x, int y) {
    x = std::min(x, source.width - 1);
    y = std::min(y, source.height - 1);
    return &source.pixels[(static_cast<size_t>(y) * static_cast<size_t>(source.width) + static_cast<size_t>(x)) * 4];
  };
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const uint8_t* block[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                 at(2 * x + 1, 2 * y + 1)};
      unsigned alpha = 0;
      unsigned weighted[3] = {0, 0, 0};
      unsigned plain[3] = {0, 0, 0};
      for (const uint8_t* p : block) {
        alpha += p[3];
        for (int c = 0; c < 3; ++c) {
          // One pixel of red 200 and alpha 255 among three clear black ones gives 51000 / 255 =
          // 200, where a plain average would give 50. The sum is at most 4 x 255 x 255, well
          // within an unsigned.
          weighted[c] += p[c] * p[3];
          plain[c] += p[c];
        }
      }
      uint8_t* out =
          &half.pixels[(static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) {
        // A fully transparent block keeps the plain average, so its colour is still defined.
        out[c] = static_cast<uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
      }
      out[3] = static_cast<uint8_t>((alpha + 2) / 4);
    }
  }
  return half;
}

}  // namespace

RgbaImage ReduceRgba(const uint8_t* pixels, int width, int height, int pitch, int levels) {
  RgbaImage image;
  if (!pixels || width < 1 || height < 1) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Row by row, since the source's rows may be padded while the image's are not.
    std::memcpy(&image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                pixels + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(width) * 4);
  }
  // Stops early at 1 x 1, where further levels would change nothing.
  for (int level = 0; level < levels && (image.width > 1 || image.height > 1); ++level) image = Halve(image);
  return image;
}

}  // namespace engine
