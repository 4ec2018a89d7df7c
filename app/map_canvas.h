#pragma once
// A picture drawn in pixels for the map tool: filled rectangles, triangles and discs, thick lines and
// small text, saved as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace app {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class MapCanvas {
 public:
  MapCanvas(int width, int height, Rgba background);

  int width() const { return width_; }
  int height() const { return height_; }

  // Drawing stays inside this rectangle until the clip is cleared.
  void SetClip(float x0, float y0, float x1, float y1);
  void ClearClip();

  // Pixel coordinates, x right and y down; everything is clipped to the picture and the clip rectangle.
  void FillRect(float x0, float y0, float x1, float y1, Rgba color);
  void FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, Rgba color);
  void Line(engine::Vector2 from, engine::Vector2 to, float thickness, Rgba color);
  void Disc(engine::Vector2 centre, float radius, Rgba color);
  // The top left of the text at (x, y); `scale` pixels per font unit. Returns the text's width.
  float Text(float x, float y, std::string_view text, float scale, Rgba color);
  static float TextWidth(std::string_view text, float scale);

  // False, with the reason, when the file could not be written whole; nothing is left at `path` then.
  bool Save(const std::filesystem::path& path, std::string& problem) const;

 private:
  void Blend(int x, int y, Rgba color);

  int width_;
  int height_;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_, clipBottom_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace app
