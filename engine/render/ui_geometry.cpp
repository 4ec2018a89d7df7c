#include "engine/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void AddQuad(std::vector<Vector2>& out, Vector2 lo, Vector2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where the ray from the centre of the square from -1 to 1 at `radians` leaves it.
Vector2 SquareEdge(float radians) {
  const Vector2 d{std::cos(radians), std::sin(radians)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// The sweep is laid out on a square and stretched onto the rectangle, so that its eighths reach the
// corners whatever the rectangle's shape.
void AddRadial(std::vector<Vector2>& out, const Image& image, const Rect& rect, float fill) {
  constexpr float kEighth = Mathf::PI / 4.f;
  const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
  const Vector2 center{rect.x + half.x, rect.y + half.y};
  // Origins 0..3 are bottom, right, top, left; angles run counter-clockwise from the right.
  const int origin = ((image.fillOrigin % 4) + 4) % 4;
  const float start = static_cast<float>(origin - 1) * 2.f * kEighth;
  const float sign = image.fillClockwise ? -1.f : 1.f;
  const float sweep = fill * 8.f * kEighth;
  // Every origin is a side's middle, so the corners fall on odd eighths of the sweep.
  std::vector<float> stops{0.f};
  for (float corner = kEighth; corner < sweep; corner += 2.f * kEighth) stops.push_back(corner);
  stops.push_back(sweep);
  for (size_t i = 1; i < stops.size(); ++i) {
    out.push_back(center);
    out.push_back(center + SquareEdge(start + sign * stops[i - 1]) * half);
    out.push_back(center + SquareEdge(start + sign * stops[i]) * half);
  }
}

// A fan of thin slices: at this many the rim reads as round at any size a screen shows.
void AddEllipse(std::vector<Vector2>& out, const Rect& rect) {
  constexpr int kSlices = 48;
  const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
  const Vector2 center{rect.x + half.x, rect.y + half.y};
  const auto rim = [&](int i) {
    const float angle = 2.f * Mathf::PI * static_cast<float>(i) / kSlices;
    return center + Vector2{std::cos(angle), std::sin(angle)} * half;
  };
  for (int i = 0; i < kSlices; ++i) out.insert(out.end(), {center, rim(i), rim(i + 1)});
}

}  // namespace

std::vector<Vector2> ImageFillTriangles(const Image& image, const Rect& rect) {
  std::vector<Vector2> out;
  const Vector2 lo{rect.x, rect.y};
  const Vector2 hi{rect.x + rect.width, rect.y + rect.height};
  if (rect.width <= 0.f || rect.height <= 0.f) return out;
  if (image.shape == Image::Shape::Ellipse) {
    AddEllipse(out, rect);
    return out;
  }
  const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.f;
  if (fill <= 0.f) return out;
  if (fill >= 1.f) {
    AddQuad(out, lo, hi);
    return out;
  }
  const bool fromFar = image.fillOrigin == 1;  // right for horizontal, top for vertical
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      const float w = rect.width * fill;
      fromFar ? AddQuad(out, {hi.x - w, lo.y}, hi) : AddQuad(out, lo, {lo.x + w, hi.y});
      break;
    }
    case Image::FillMethod::Vertical: {
      const float h = rect.height * fill;
      fromFar ? AddQuad(out, {lo.x, hi.y - h}, hi) : AddQuad(out, lo, {hi.x, lo.y + h});
      break;
    }
    case Image::FillMethod::Radial360: AddRadial(out, image, rect, fill); break;
  }
  return out;
}

Rect PlaceText(TextAnchor alignment, const Rect& rect, Vector2 size) {
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - row);
  return {std::floor(x + 0.5f), std::floor(y + 0.5f), size.x, size.y};
}

}  // namespace engine
