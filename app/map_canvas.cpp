/*
 * Draws shapes into an RGBA byte buffer that Save passes to the PNG writer. Lines are made of
 * triangles and text of rectangles, and every shape reaches the buffer through Blend, which
 * applies the clip and the colour's alpha. The clip is kept within the picture, so Blend's single
 * test also guards the buffer's bounds. The picture starts opaque and stays so, because Blend
 * leaves the alpha byte alone.
 */
#include "app/map_canvas.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/png_writer.h"

namespace app {
namespace {

// Matches the 16-byte vertex stb_easy_font writes, three floats and four colour bytes, so fields
// must not be added or reordered.
struct FontVertex {
  float x, y, z;
  unsigned char color[4];
};

// Twice the signed area of a, b, p; the sign tells on which side of the line a-b the point lies.
// For (0,0), (2,0), (0,3) it is 2 * 3 - 0 = 6.
float Edge(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Sizes below 1 become 1. The clip and the buffer are initialised from `width_` and `height_`, so
// those two must stay declared first.
MapCanvas::MapCanvas(int width, int height, Rgba background)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      clipRight_(width_),
      clipBottom_(height_),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
    pixels_[i + 3] = 255;
  }
}

// Takes the corners in either order and rounds outwards: 10.4 to 20.2 becomes columns 10 to 20, as
// the right and bottom limits are exclusive.
void MapCanvas::SetClip(float x0, float y0, float x1, float y1) {
  clipLeft_ = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
  clipTop_ = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
  clipRight_ = std::min(width_, static_cast<int>(std::ceil(std::max(x0, x1))));
  clipBottom_ = std::min(height_, static_cast<int>(std::ceil(std::max(y0, y1))));
}

void MapCanvas::ClearClip() {
  clipLeft_ = clipTop_ = 0;
  clipRight_ = width_;
  clipBottom_ = height_;
}

void MapCanvas::Blend(int x, int y, Rgba color) {
  if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_) return;
  std::uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const int alpha = color.a;
  // Integer mix that rounds down: 200 over 100 at alpha 150 gives (30000 + 10500) / 255 = 158.
  const auto mix = [alpha](std::uint8_t under, std::uint8_t over) {
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha)) / 255);
  };
  pixel[0] = mix(pixel[0], color.r);
  pixel[1] = mix(pixel[1], color.g);
  pixel[2] = mix(pixel[2], color.b);
}

// Edges round to the nearest pixel and the far edge is exclusive, so rectangles sharing an edge do
// not overlap. From 10.4 to 12.6 fills columns 10 to 12; from 10.1 to 10.3 fills nothing.
void MapCanvas::FillRect(float x0, float y0, float x1, float y1, Rgba color) {
  const int left = std::max(0, static_cast<int>(std::lround(std::min(x0, x1))));
  const int right = std::min(width_, static_cast<int>(std::lround(std::max(x0, x1))));
  const int top = std::max(0, static_cast<int>(std::lround(std::min(y0, y1))));
  const int bottom = std::min(height_, static_cast<int>(std::lround(std::max(y0, y1))));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) Blend(x, y, color);
  }
}

void MapCanvas::FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, Rgba color) {
  const float area = Edge(a, b, c);
  if (std::abs(area) < 1e-6f) return;
  // The inside test below expects a positive area, so corners given in the other turning order are
  // swapped.
  if (area < 0.f) std::swap(b, c);
  const int left = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int top = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Tested at the pixel's centre. Centres exactly on an edge count as inside, so neighbouring
      // triangles leave no gap.
      const engine::Vector2 p{x + 0.5f, y + 0.5f};
      if (Edge(a, b, p) >= 0.f && Edge(b, c, p) >= 0.f && Edge(c, a, p) >= 0.f) Blend(x, y, color);
    }
  }
}

void MapCanvas::Line(engine::Vector2 from, engine::Vector2 to, float thickness, Rgba color) {
  const engine::Vector2 along = to - from;
  const float length = std::hypot(along.x, along.y);
  // Too short to have a direction to divide by, so it is drawn as a dot of the same thickness.
  if (length < 1e-4f) {
    Disc(from, thickness * 0.5f, color);
    return;
  }
  // Perpendicular to the line and half the thickness long: along (3, 4) with thickness 2 gives
  // (-0.8, 0.6), whose length is 1.
  const engine::Vector2 side = engine::Vector2{-along.y, along.x} * (thickness * 0.5f / length);
  FillTriangle(from - side, from + side, to + side, color);
  FillTriangle(from - side, to + side, to - side, color);
}

// Scans the square around the circle without limiting it to the picture; Blend discards the pixels
// outside.
void MapCanvas::Disc(engine::Vector2 centre, float radius, Rgba color) {
  const int top = static_cast<int>(std::floor(centre.y - radius));
  const int bottom = static_cast<int>(std::ceil(centre.y + radius));
  for (int y = top; y <= bottom; ++y) {
    for (int x = static_cast<int>(std::floor(centre.x - radius)); x <= static_cast<int>(std::ceil(centre.x + radius));
         ++x) {
      const float dx = x + 0.5f - centre.x;
      const float dy = y + 0.5f - centre.y;
      if (dx * dx + dy * dy <= radius * radius) Blend(x, y, color);
    }
  }
}

// The font library needs a writable, null-terminated string, hence the copy. It returns the number
// of quads, four vertices apiece; they are upright rectangles, so corners 0 and 2 are enough. At
// (10, 20) with scale 2, a quad from (3, 1) to (4, 5) fills (16, 22) to (18, 30).
float MapCanvas::Text(float x, float y, std::string_view text, float scale, Rgba color) {
  std::string copy(text);
  std::vector<FontVertex> quads(copy.size() * 80);
  const int count = stb_easy_font_print(0.f, 0.f, copy.data(), nullptr, quads.data(),
                                        static_cast<int>(quads.size() * sizeof(FontVertex)));
  for (int q = 0; q < count; ++q) {
    const FontVertex& corner = quads[static_cast<size_t>(q) * 4];
    const FontVertex& opposite = quads[static_cast<size_t>(q) * 4 + 2];
    FillRect(x + corner.x * scale, y + corner.y * scale, x + opposite.x * scale, y + opposite.y * scale, color);
  }
  return TextWidth(text, scale);
}

float MapCanvas::TextWidth(std::string_view text, float scale) {
  std::string copy(text);
  return static_cast<float>(stb_easy_font_width(copy.data())) * scale;
}

bool MapCanvas::Save(const std::filesystem::path& path, std::string& problem) const {
  return engine::WritePng(path, width_, height_, pixels_, problem);
}

}  // namespace app
