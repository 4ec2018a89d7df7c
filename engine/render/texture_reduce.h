#pragma once
// Textures at a lower resolution than their source, as a texture limit asks: each level halves the
// width and the height (never below one pixel), averaging 2 x 2 blocks weighted by their alpha so that
// the transparent pixels around a glyph do not darken its edges.
#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows from the top, 4 bytes a pixel, no padding
};

// `pitch` is the source's bytes per row. Level 0 copies the image as it is.
RgbaImage ReduceRgba(const uint8_t* pixels, int width, int height, int pitch, int levels);

}  // namespace engine
