/*
 * Draws canvases into an offscreen picture and counts or samples its pixels, so layout, fills,
 * text and blending are tested together as they reach the screen. The fixture sets up a camera and
 * one canvas. Each test adds widgets at known pixel positions, calls Draw and looks at the result.
 * Widgets stay in the scene between draws, so a test that draws several cases hides the earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/render/offscreen_fixture.h"

namespace engine::render_test {
namespace {

class UiRenderTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so without this check the
    // camera and canvas would still be made in a skipped test.
    if (IsSkipped()) return;
    MakeCamera({0.f, 0.f, -10.f}, Vec3::zero);
    canvas_ = &MakeCanvas(0);
  }

  GameObject& MakeCanvas(int order) {
    GameObject& object = scene().CreateGameObject("Canvas");
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = order;
    return object;
  }
  // A widget `size` pixels large with its lower-left corner at `corner`.
  template <class G>
  G& MakeWidget(GameObject& parent, Vector2 corner, Vector2 size) {
    GameObject& object = scene().CreateGameObject("Widget", &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at zero, the position is the lower-left corner measured from
    // the parent's, and sizeDelta is the whole size.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0.f);
    rect.anchoredPosition = corner;
    rect.sizeDelta = size;
    return object.AddComponent<G>();
  }
  // The threshold separates drawn pixels from the background and ignores very faint edges.
  static bool Lit(Rgb p) { return p.Brightest() > 40; }

  GameObject* canvas_ = nullptr;
};

TEST_F(UiRenderTest, HalfFilledImagesCoverHalfTheirRectOnTheOriginsSide) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    // The half expected filled, as a part of the 100 x 60 rectangle.
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0, 0, 50, 60},
      {"vertical from the top", Image::FillMethod::Vertical, 1, 0, 30, 100, 60},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, 0, 0, 50, 60},
  };
  const Vector2 corner{40.f, 50.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& image = MakeWidget<Image>(*canvas_, corner, {100.f, 60.f});
    image.color = Color::white;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(0.5f);
    const Picture picture = Draw();
    const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
    // Half of 100 x 60 is 3000. The first count allows 60 extra pixels along the cut, the second
    // wants the expected half completely lit, and the third finds nothing lit outside the
    // rectangle.
    EXPECT_NEAR(picture.Count(x, y, x + 100, y + 60, Lit), 3000, 60);
    EXPECT_EQ(picture.Count(x + c.x0, y + c.y0, x + c.x1, y + c.y1, Lit), 3000);
    EXPECT_EQ(picture.Count(Lit), picture.Count(x, y, x + 100, y + 60, Lit));
    // Without this the next case would be drawn over this one's pixels and counted with them.
    image.gameObject().SetActive(false);
  }
}

TEST_F(UiRenderTest, MixedChineseAndLatinTextDrawsInsideItsRect) {
  Text& label = MakeWidget<Text>(*canvas_, {20.f, 60.f}, {280.f, 60.f});
  label.text = "关卡 12";
  label.fontSize = 32;
  label.color = Color::white;
  label.alignment = TextAnchor::MiddleCenter;
  const Picture level = Draw();
  // The label's rectangle runs from (20, 60) to (300, 120), so its middle is at x = 160. The equal
  // count over the whole picture below shows that no glyph spills out.
  const int inside = level.Count(20, 60, 300, 120, Lit);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(level.Count(Lit), inside);
  // Centred: as much ink left of the middle as right of it, give or take the glyphs' shapes.
  const int left = level.Count(20, 60, 160, 120, Lit);
  EXPECT_NEAR(left, inside - left, inside / 3);

  // Other characters draw another picture: the font has the glyphs, not a box for each missing one.
  label.text = "比赛 12";
  // Compares the whole pictures. Two missing-glyph boxes would look the same for either pair of
  // characters.
  EXPECT_NE(Draw().rgba, level.rgba);
  label.color = {1.f, 0.f, 0.f, 1.f};
  const Picture red = Draw();
  // Green and blue must be exactly zero, so the label's colour tints the glyphs fully, with no
  // white left in them.
  EXPECT_GT(red.Count([](Rgb p) { return p.r > 100 && p.g == 0 && p.b == 0; }), 200);
}

TEST_F(UiRenderTest, CanvasGroupAlphaFadesAndHigherSortingOrderDrawsOnTop) {
  Image& faded = MakeWidget<Image>(*canvas_, {10.f, 10.f}, {40.f, 40.f});
  faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  canvas_->AddComponent<CanvasGroup>().SetAlpha(0.8f);

  // Made first but sorted higher, so it covers the later canvas where they overlap.
  GameObject& front = MakeCanvas(3);
  GameObject& back = MakeCanvas(1);
  MakeWidget<Image>(front, {100.f, 10.f}, {40.f, 40.f}).color = Color::red;
  MakeWidget<Image>(back, {120.f, 10.f}, {40.f, 40.f}).color = Color::green;
  const Picture picture = Draw();
  // White at 0.5 * 0.8 = 0.4 gives 255 * 0.4 = 102. One group alone would give about 128 or 204.
  EXPECT_TRUE(Near(picture.At(30, 30), Rgb{102, 102, 102}, 2));
  // x = 130 lies where both images overlap, from 120 to 140; x = 150 lies on the green one alone,
  // which proves that the rear canvas was drawn too.
  EXPECT_EQ(picture.At(130, 30), (Rgb{255, 0, 0}));
  EXPECT_EQ(picture.At(150, 30), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace engine::render_test
