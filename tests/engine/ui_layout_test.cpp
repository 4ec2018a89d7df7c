/*
 * Checks how UI rectangles are worked out in screen pixels, with the origin at the lower left. A
 * canvas scaler turns the screen size or a fixed factor into the canvas scale, and each rect then
 * follows from its parent's rect, its anchors, pivot, position and size, and that scale. The tests
 * set fields and read the results directly, without running a frame, so changes must show at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// Compares field by field, so a failure names the side that is off; the tolerance is a thousandth
// of a pixel.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiLayoutTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& canvasObject = CreateGameObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();

  void SetUp() override {
    canvasObject.AddComponent<RectTransform>();
    Screen::SetResolution(1280, 720);
  }
  // The resolution is set through a static call and not on this fixture's engine, so it is put
  // back for the tests that follow.
  void TearDown() override { Screen::SetResolution(1280, 720); }

  RectTransform& Widget(const char* name, Transform& parent) {
    return CreateGameObject(name, &parent).AddComponent<RectTransform>();
  }
};

// The scale is the width ratio to the power 1 - match, times the height ratio to the power match.
// For 1000 x 2000 against 1920 x 1080 the ratios are 0.5208 and 1.8519; a match of 0.25 gives
// 0.5208^0.75 * 1.8519^0.25 = 0.7152. A reference side of 0 gives a scale of 1.
TEST_F(UiLayoutTest, ScaleFactorFollowsTheScreenAndTheMatch) {
  struct Case {
    int screenW, screenH;
    float refW, refH, match;
    float expected;
  };
  const Case cases[] = {
      {1280, 720, 1920, 1080, 0.f, 2.f / 3.f},        {1280, 720, 1920, 1080, 0.5f, 2.f / 3.f},
      {1280, 720, 1920, 1080, 1.f, 2.f / 3.f},        {1000, 2000, 1920, 1080, 0.f, 1000.f / 1920.f},
      {1000, 2000, 1920, 1080, 0.5f, 0.982093f},  // geometric mean of the two ratios
      {1000, 2000, 1920, 1080, 1.f, 2000.f / 1080.f}, {1000, 2000, 1920, 1080, 0.25f, 0.7151936f},
      {1600, 600, 800, 600, 0.5f, std::sqrt(2.f)},    {1280, 720, 0, 600, 0.5f, 1.f},  // unusable reference
  };
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " match " << c.match);
    Screen::SetResolution(c.screenW, c.screenH);
    scaler.referenceResolution = {c.refW, c.refH};
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
  }
}

TEST_F(UiLayoutTest, ConstantPixelSizeAndADisabledScaler) {
  scaler.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
  // Zero cannot be used as a scale, so 1 takes its place.
  scaler.scaleFactor = 0.f;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.f);
  scaler.scaleFactor = 3.f;
  scaler.SetEnabled(false);
  // With the scaler disabled its 3 no longer counts.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.f);
}

TEST_F(UiLayoutTest, MatchIsClampedToTheUnitRange) {
  // NaN fails every ordered comparison, so a plain clamp could let it through; the expected result
  // is 0.
  const float cases[][2] = {{-1.f, 0.f}, {0.3f, 0.3f}, {3.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& c : cases) {
    scaler.SetMatchWidthOrHeight(c[0]);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), c[1]) << "set " << c[0];
  }
}

// The size is the anchor span plus sizeDelta times the scale, and the pivot point is placed from
// the anchors by the scaled position. In "offset stretch" the anchors span 320 to 960, so the
// width is 640 + 10 = 650 and the left edge 320 + 5 = 325. In "top right, scale 2" the right edge
// is 1280 - 20 = 1260, and the width of 200 puts x at 1060.
TEST_F(UiLayoutTest, ScreenRectFromAnchorsPivotAndScale) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float scaleFactor;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, 1, {590, 310, 100, 100}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, 1, {10, 20, 50, 30}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 1, {1170, 660, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, 1, {10, 20, 1260, 680}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, 1, {0, 640, 1280, 80}},
      {"pivot on the left edge", {.5f, 0}, {.5f, 0}, {0, .5f}, {0, 50}, {200, 100}, 1, {640, 0, 200, 100}},
      {"offset stretch", {.25f, 0}, {.75f, .5f}, {0, 0}, {5, 5}, {10, 0}, 1, {325, 5, 650, 360}},
      {"centred, scale 2", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, 2, {540, 260, 200, 200}},
      {"top right, scale 2", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 2, {1060, 600, 200, 100}},
      {"stretched, scale 0.5", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, .5f, {5, 10, 1270, 700}},
  };
  RectTransform& widget = Widget("widget", canvasObject.transform());
  // One widget serves all rows, so each row has to set every field or it would inherit values from
  // the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scaler.scaleFactor = c.scaleFactor;
    widget.anchorMin = c.anchorMin;
    widget.anchorMax = c.anchorMax;
    widget.pivot = c.pivot;
    widget.anchoredPosition = c.position;
    widget.sizeDelta = c.size;
    ExpectRectNear(widget.screenRect(), c.expected);
  }
}

TEST_F(UiLayoutTest, NestedRectsFollowTheParentsRectAndScale) {
  RectTransform& panel = Widget("panel", canvasObject.transform());
  panel.anchorMin = {0, 0};
  panel.anchorMax = {.5f, 1};
  panel.sizeDelta = {0, 0};
  // Shrinks the panel about its pivot and passes the same factor on to what is inside it.
  panel.transform().SetLocalScale({.5f, .5f, 1.f});
  // A plain object between two rects is skipped over.
  GameObject& group = CreateGameObject("group", &panel.transform());
  RectTransform& icon = Widget("icon", group.transform());
  icon.anchorMin = icon.anchorMax = {1, 1};
  icon.pivot = {1, 1};
  icon.sizeDelta = {40, 20};

  ExpectRectNear(canvasObject.GetComponent<RectTransform>()->screenRect(), {0, 0, 1280, 720});
  // The panel spans (0, 0)-(640, 720), halved about its centre.
  ExpectRectNear(panel.screenRect(), {160, 180, 320, 360});
  // The icon's top right corner sits on the panel's, at (480, 540), and its 40 x 20 is halved to
  // 20 x 10, which gives (460, 530).
  ExpectRectNear(icon.screenRect(), {460, 530, 20, 10});

  Screen::SetResolution(2560, 1440);  // read at once, with no frame in between
  // The panel now spans 1280 x 1440 before it is halved about its centre at (640, 720).
  ExpectRectNear(panel.screenRect(), {320, 360, 640, 720});
}

// The left and bottom edges belong to the rect, the right and top do not, so rects that touch
// never both contain a point. Here x runs from 10 up to but not including 40.
TEST_F(UiLayoutTest, RectContainsItsLowerLeftEdgesOnly) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(r.Contains({40, 30}));
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
  // A negative width contains no point.
  EXPECT_FALSE((Rect{0, 0, -5, 5}).Contains({-1, 1}));
}

}  // namespace
