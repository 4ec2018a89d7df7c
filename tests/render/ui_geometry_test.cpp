/*
 * Checks the triangles that ImageFillTriangles returns for filled, simple and elliptical images,
 * and the rectangle in which PlaceText puts a text. The triangles are judged by their total area
 * and by the points they cover, not by their vertices, so another way of cutting up the same shape
 * passes too. Area tells how much is filled but not where, and Covers tells where but not how
 * much, so the tests need both. Y grows upward throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/render/ui_geometry.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Adds up half the cross product of two edges of each triangle. The absolute value makes the
// winding irrelevant, and triangles that overlap count twice, so overlap shows up as too large an
// area.
float Area(const std::vector<Vector2>& triangles) {
  float area = 0.f;
  // Three vertices in a row make a triangle. Writing i + 2 on the left keeps an empty list from
  // wrapping the unsigned size.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i + 1] - triangles[i];
    const Vector2 b = triangles[i + 2] - triangles[i];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// A point counts as covered when it lies inside one of the triangles.
bool Covers(const std::vector<Vector2>& triangles, Vector2 p) {
  // The sign tells on which side of the line from a to b the point c lies; zero means on the line.
  auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const float d1 = side(triangles[i], triangles[i + 1], p);
    const float d2 = side(triangles[i + 1], triangles[i + 2], p);
    const float d3 = side(triangles[i + 2], triangles[i], p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean the point is outside. Zero counts as neither sign, so a point on an edge is
    // covered, and either winding works.
    if (!(negative && positive)) return true;
  }
  return false;
}

class ImageFillTest : public ::testing::Test {
 protected:
  Image& MakeImage() { return engine.scenes().active().CreateGameObject("Image").AddComponent<Image>(); }
  Engine engine;
  // Not square, so that radial fills meet the corners at angles other than 45 degrees.
  const Rect rect{10.f, 20.f, 200.f, 80.f};
};

// Sets every fill property, so no case depends on a default. The meaning of origin depends on the
// method: 0 and 1 are left and right or bottom and top for strips, while 0 to 3 are bottom, right,
// top and left for radial fills.
Image& Filled(Image& image, Image::FillMethod method, int origin, bool clockwise, float fill) {
  image.type = Image::Type::Filled;
  image.fillMethod = method;
  image.fillOrigin = origin;
  image.fillClockwise = clockwise;
  image.SetFillAmount(fill);
  return image;
}

TEST_F(ImageFillTest, StripFillsCoverTheirShareOfTheRectangle) {
  for (Image::FillMethod method : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical}) {
    for (int origin : {0, 1}) {
      // 0.999 of the 16000 square pixels is 15984, so a nearly full strip rounded up to full would
      // miss the tolerance of 0.5.
      for (float fill : {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 0.999f, 1.f}) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << " origin " << origin << " fill "
                                        << fill);
        const Image& image = Filled(MakeImage(), method, origin, true, fill);
        EXPECT_NEAR(Area(ImageFillTriangles(image, rect)), fill * rect.width * rect.height, 0.5f);
      }
    }
  }
}

TEST_F(ImageFillTest, RadialFillsCoverTheirShareAtEveryEighth) {
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      // Only eighths are used because the angle is measured on a square and then stretched. Each
      // 45 degree step from an edge's middle ends at a corner or at the next middle and covers 100
      // * 40 / 2 = 2000, an eighth of the rectangle. Between those steps area and fill differ: 0.1
      // covers about 1453, not 1600.
      for (int eighths = 0; eighths <= 8; ++eighths) {
        SCOPED_TRACE(testing::Message() << "origin " << origin << (clockwise ? " clockwise " : " anticlockwise ")
                                        << eighths << "/8");
        const float fill = static_cast<float>(eighths) / 8.f;
        const Image& image = Filled(MakeImage(), Image::FillMethod::Radial360, origin, clockwise, fill);
        EXPECT_NEAR(Area(ImageFillTriangles(image, rect)), fill * rect.width * rect.height, 0.5f);
      }
    }
  }
}

TEST_F(ImageFillTest, RadialFillEndsAtItsAngleMeasuredOnTheSquare) {
  // From the bottom, clockwise: a fill of 0.1 sweeps 36 degrees toward the left. On the square that is
  // the bottom edge at tan(36) of the half width left of the middle.
  const float edge = std::tan(36.f * Mathf::Deg2Rad);
  const Vector2 center{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  // 0 is the middle of the bottom edge, 1 its left corner, and a negative value lies to the right.
  // The point sits one pixel above the edge to be inside the shape.
  auto onBottom = [&](float towardLeft) { return Vector2{center.x - towardLeft * rect.width * 0.5f, rect.y + 1.f}; };
  const Image& image = Filled(MakeImage(), Image::FillMethod::Radial360, 0, true, 0.1f);
  const std::vector<Vector2> triangles = ImageFillTriangles(image, rect);
  // tan(36) is about 0.727, so the fill ends near 73 pixels left of the middle, and the points
  // tested lie about 65 and 80 pixels left. An angle measured on the stretched rectangle itself
  // would end after only 29 pixels, and the first check would fail.
  EXPECT_TRUE(Covers(triangles, onBottom(edge * 0.9f)));
  EXPECT_FALSE(Covers(triangles, onBottom(edge * 1.1f)));
  EXPECT_FALSE(Covers(triangles, onBottom(-0.1f)));
}

// One row of the half-fill table: the two points lie on opposite sides of the dividing line
// through the centre.
struct HalfCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  Vector2 covered;    // a point inside the filled half
  Vector2 uncovered;  // a point inside the other half
};

TEST_F(ImageFillTest, HalfFillStartsAtItsOrigin) {
  // The rectangle spans 10 to 210 by 20 to 100, so its centre is (110, 60). Each point lies on a
  // midline, well away from the dividing line.
  const Vector2 left{40.f, 60.f}, right{180.f, 60.f}, low{110.f, 30.f}, high{110.f, 90.f};
  const HalfCase cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, left, right},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, right, left},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, low, high},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, high, low},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, left, right},
      {"radial from the bottom, anticlockwise", Image::FillMethod::Radial360, 0, false, right, left},
      {"radial from the right, clockwise", Image::FillMethod::Radial360, 1, true, low, high},
      {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, true, right, left},
      {"radial from the left, clockwise", Image::FillMethod::Radial360, 3, true, high, low},
  };
  for (const HalfCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image& image = Filled(MakeImage(), c.method, c.origin, c.clockwise, 0.5f);
    const std::vector<Vector2> triangles = ImageFillTriangles(image, rect);
    EXPECT_TRUE(Covers(triangles, c.covered));
    EXPECT_FALSE(Covers(triangles, c.uncovered));
  }
}

TEST_F(ImageFillTest, SimpleImagesIgnoreTheFillAndEmptyRectanglesDrawNothing) {
  Image& image = MakeImage();
  // Only the amount is changed, not the type, so the full 16000 must still come back.
  image.SetFillAmount(0.3f);
  EXPECT_NEAR(Area(ImageFillTriangles(image, rect)), rect.width * rect.height, 1e-3f);
  // A width of zero or a negative height must give no vertices at all, not triangles of zero area.
  EXPECT_TRUE(ImageFillTriangles(image, Rect{0.f, 0.f, 0.f, 50.f}).empty());
  EXPECT_TRUE(ImageFillTriangles(image, Rect{0.f, 0.f, 50.f, -5.f}).empty());
}

TEST_F(ImageFillTest, AnEllipseFillsTheRectanglesRoundAndLeavesItsCorners) {
  Image& image = MakeImage();
  image.shape = Image::Shape::Ellipse;
  const std::vector<Vector2> triangles = ImageFillTriangles(image, rect);
  // A true ellipse here has an area of about 12566; the tolerance of 160 leaves room for its
  // straight-sided approximation.
  EXPECT_NEAR(Area(triangles), engine::Mathf::PI * rect.width * rect.height / 4.f, 0.01f * rect.width * rect.height);
  EXPECT_TRUE(Covers(triangles, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}));
  // This point is 0.9 of the radius from the centre along one axis, so it is inside. The next is
  // 0.9 off on both axes, and 0.81 + 0.81 is more than 1, so it is outside.
  EXPECT_TRUE(Covers(triangles, {rect.x + rect.width * 0.05f, rect.y + rect.height * 0.5f}));
  EXPECT_FALSE(Covers(triangles, {rect.x + rect.width * 0.05f, rect.y + rect.height * 0.05f}));
  EXPECT_TRUE(ImageFillTriangles(image, Rect{0.f, 0.f, 0.f, 50.f}).empty());
}

TEST(PlaceTextTest, AlignmentPutsTheTextAtTheEdgesOrCentreOnWholePixels) {
  // The odd height leaves 81 pixels around the text, so the middle falls on a half: 50 + 40.5 =
  // 90.5, which must become 91. The upper row is 50 + 101 - 20 = 131, and the right column is 100
  // + 300 - 40 = 360.
  const Rect box{100.f, 50.f, 300.f, 101.f};
  const Vector2 size{40.f, 20.f};
  struct Case {
    TextAnchor anchor;
    float x, y;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100.f, 131.f},   {TextAnchor::UpperCenter, 230.f, 131.f},
      {TextAnchor::UpperRight, 360.f, 131.f},  {TextAnchor::MiddleLeft, 100.f, 91.f},
      {TextAnchor::MiddleCenter, 230.f, 91.f}, {TextAnchor::MiddleRight, 360.f, 91.f},
      {TextAnchor::LowerLeft, 100.f, 50.f},    {TextAnchor::LowerCenter, 230.f, 50.f},
      {TextAnchor::LowerRight, 360.f, 50.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const Rect at = PlaceText(c.anchor, box, size);
    EXPECT_EQ(at, (Rect{c.x, c.y, size.x, size.y}));
  }
}

}  // namespace
}  // namespace engine
