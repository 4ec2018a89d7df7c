/*
 * Builds small scenes by hand, draws them offscreen and checks the colour of chosen pixels. World
 * points are projected through the camera that took the picture to find the pixel to read, so the
 * camera is made before the picture is drawn. Where light matters, the object's own colour is
 * compared through LitAs with the renderer's settings instead of a fixed value. The screen effects
 * are judged by drawing the same scene again with one setting changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_effects.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/resources.h"
#include "game/track/toboggan_module.h"
#include "scenes/game_content.h"
#include "tests/render/offscreen_fixture.h"

namespace engine::render_test {
namespace {

// The two helpers make opposite kinds of box: MakeBox gives a mesh and no collider,
// MakeColliderBox a collider and no mesh. The second kind can therefore reach the picture only
// through the style its tag has in the render settings.
class SceneRenderTest : public OffscreenTest {
 protected:
  GameObject& MakeBox(const Vector3& position, const Vector3& size, const Color& color) {
    GameObject& object = scene().CreateGameObject("Box");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<RenderMesh>(BoxMesh(size));
    renderer.color = color;
    return object;
  }
  GameObject& MakeColliderBox(const std::string& tag, const Vector3& position, const Vector3& size) {
    GameObject& object = scene().CreateGameObject(tag);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }
};

TEST_F(SceneRenderTest, TheSlideShowsItsColourWhereItsPathProjectsAndNothingBesideIt) {
  const scenes::GameContent content = scenes::GameContent::Load();
  const std::shared_ptr<const Template> straight = Resources::Load("Modules/StraightWay_3");
  ASSERT_TRUE(straight);
  GameObject& module = Instantiate(*straight, Vec3::zero, Quat::identity);
  std::vector<Vector3> path = module.GetComponent<game::TobogganModule>()->Path();
  ASSERT_GE(path.size(), 6u);
  const Color slide = module.transform().Find("Slide")->gameObject().GetComponent<MeshRenderer>()->color;

  // The camera stands 6 behind and 4 above the first marker and aims at the middle one, so the
  // path runs away from it up the picture.
  const Vector3 forward = Vector::Normalized(path.back() - path.front());
  const Camera& camera = MakeCamera(path.front() - forward * 6.f + Vec3::up * 4.f, path[path.size() / 2]);
  const Picture picture = Draw();
  EXPECT_GT(picture.Count([](Rgb p) { return p.Brightest() > 0; }), kWidth * kHeight / 10);

  int seen = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const Vector3 at = camera.WorldToScreenPoint(path[i]);
    // Markers behind the camera or outside the picture have no pixel to read. They are skipped
    // here, and the count of those seen keeps the test from passing with nothing checked.
    if (at.z <= 0.f || at.x < 0.f || at.x >= kWidth || at.y < 0.f || at.y >= kHeight) continue;
    SCOPED_TRACE(testing::Message() << "marker " << i);
    ++seen;
    EXPECT_TRUE(LitAs(picture.At(at), slide, renderer().settings()));
    // 12 units along the module's own right, so the offset stays sideways to the slide however the
    // module is turned.
    const Vector3 beside =
        camera.WorldToScreenPoint(path[i] + Quat::Rotate(module.transform().rotation(), Vec3::right) * 12.f);
    if (beside.x >= 0.f && beside.x < kWidth && beside.y >= 0.f && beside.y < kHeight) {
      EXPECT_EQ(picture.At(beside), (Rgb{0, 0, 0}));
    }
  }
  EXPECT_GE(seen, 3);
  // Resources is reached through static calls, so what was loaded here would otherwise stay for
  // the tests that follow in the same process.
  Resources::Clear();
}

TEST_F(SceneRenderTest, BoxCollidersShowOnlyUnderATagWithAStyle) {
  const Camera& camera = MakeCamera({0.f, 0.f, -10.f}, Vec3::zero);
  const RenderSettings& settings = renderer().settings();
  struct Case {
    std::string tag;
    bool drawn;
  };
  const Case cases[] = {{"Pool", true}, {"Finish", true}, {"Untagged", false}, {"Toboggan", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject& box = MakeColliderBox(c.tag, Vec3::zero, {4.f, 4.f, 4.f});
    const Rgb centre = Draw().At(camera.WorldToScreenPoint(Vec3::zero));
    if (!c.drawn) {
      EXPECT_EQ(centre, (Rgb{0, 0, 0}));
    } else {
      // The expected colour is taken from the settings in use, so restyling a tag does not break
      // the test.
      const auto style = std::find_if(settings.taggedBoxes.begin(), settings.taggedBoxes.end(),
                                      [&](const TaggedBoxStyle& s) { return s.tag == c.tag; });
      ASSERT_NE(style, settings.taggedBoxes.end());
      EXPECT_TRUE(LitAs(centre, style->color, settings));
    }
    // Each case puts its box in the same place. Left active, the Finish box would still cover the
    // centre when the Untagged case expects black there.
    box.SetActive(false);
  }
}

TEST_F(SceneRenderTest, NearerSolidsHideFartherOnesAndWaterLetsThemShowThrough) {
  const Camera& camera = MakeCamera({0.f, 0.f, -10.f}, Vec3::zero);
  // The nearer box is made first, so drawing order alone would put the farther one on top.
  MakeBox({-2.f, 0.f, 0.f}, Vec3::one, Color::green);
  // The line of sight from z -10 through (-2, 0, 0) meets this box's front at z 3.5, where x is -2
  // * 13.5 / 10 = -2.7. That lies within its -3.5 to -0.5, so red would show if depth were
  // ignored.
  MakeBox({-2.f, 0.f, 4.f}, {3.f, 3.f, 1.f}, Color::red);
  MakeBox({2.f, 0.f, 4.f}, {3.f, 5.f, 1.f}, Color::red);
  MakeColliderBox("Water", {2.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  const Picture picture = Draw();

  const Rgb hidden = picture.At(camera.WorldToScreenPoint({-2.f, 0.f, 0.f}));
  EXPECT_GT(hidden.g, 0);
  EXPECT_EQ(hidden.r, 0);
  const Rgb throughWater = picture.At(camera.WorldToScreenPoint({2.f, 0.f, 0.f}));
  // Red comes from the box behind and blue from the water, so both at once mean that the two were
  // blended.
  EXPECT_GT(throughWater.r, 20);
  EXPECT_GT(throughWater.b, 20);
  // The red box where it rises above the water, seen past the water's top.
  const Rgb beside = picture.At(camera.WorldToScreenPoint({2.f, 2.2f, 4.f}));
  // The line of sight to height 2.2 at z 4 crosses the water's back at z 1 at 2.2 * 11 / 14, about
  // 1.7, and its front lower, at about 1.4. Both are above its top at 1, so no blue is mixed in.
  EXPECT_EQ(beside.b, 0);
  EXPECT_GT(beside.r, 0);
}

TEST_F(SceneRenderTest, ParticlesAndSkidMarksShowWhereTheyAre) {
  const Camera& camera = MakeCamera({0.f, 6.f, -8.f}, Vec3::zero);
  // Centred at -0.5 and 1 high, the box has its top at y 0, the height at which the marks are
  // laid.
  MakeColliderBox("Pool", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
  auto& marks = scene().CreateGameObject("Skidmarks").AddComponent<SkidMarks>();
  int last = -1;
  // The -1 opens a strip, and passing each returned index back joins the next mark to it. The
  // marks run from z -3 to 4, so the strip covers z 0, where the picture is read.
  for (int i = 0; i < 8; ++i) last = marks.AddSkidMark({-2.f, 0.f, -3.f + i}, Vec3::up, 1.f, last);
  // A tyre-wide strip and a wide one.
  int wide = -1;
  for (int i = 0; i < 8; ++i) wide = marks.AddSkidMark({2.f, 0.f, -3.f + i}, Vec3::up, 1.f, wide, 1.f);
  GameObject& emitter = scene().CreateGameObject("Sparks");
  emitter.transform().SetPosition({0.f, 2.f, 0.f});
  auto& sparks = emitter.AddComponent<ParticleSystem>();
  sparks.startColor = Color::red;
  // Without speed the particles are not thrown away from the emitter, and a life of 10 seconds
  // outlasts the five frames run below.
  sparks.startSpeed = 0.f;
  sparks.startSize = 1.5f;
  sparks.startLifetime = 10.f;
  sparks.Play();
  engine_.RunFrames(5);
  const Picture picture = Draw();

  const Rgb ground = picture.At(camera.WorldToScreenPoint({0.f, 0.f, 3.f}));
  for (float x : {-2.f, 2.f}) {
    SCOPED_TRACE(x);
    EXPECT_LT(picture.At(camera.WorldToScreenPoint({x, 0.f, 0.f})).Brightest(), ground.Brightest() / 2);
  }
  const Rgb spark = picture.At(camera.WorldToScreenPoint({0.f, 2.f, 0.f}));
  EXPECT_GT(spark.r, ground.r);
  EXPECT_LT(spark.g, ground.g);
}

TEST_F(SceneRenderTest, ScreenEffectsBlurTowardTheCentreAndCrackTheGlass) {
  Camera& camera = MakeCamera({0.f, 0.f, -10.f}, Vec3::zero);
  MakeBox({3.f, 0.f, 0.f}, {1.f, 6.f, 1.f}, Color::white);
  auto& effects = camera.gameObject().AddComponent<ScreenEffects>();
  // Neither effect is switched on yet, so this picture is the baseline for all the comparisons
  // below.
  const Picture plain = Draw();

  effects.radialBlur = true;
  effects.blurStrength = 0.3f;
  const Picture blurred = Draw();
  const int x = static_cast<int>(camera.WorldToScreenPoint({3.f, 0.f, 0.f}).x);
  // The bar's outer edge smears outward; the centre of the picture keeps its colour.
  EXPECT_EQ(plain.At(x + 12, kHeight / 2), (Rgb{0, 0, 0}));
  EXPECT_GT(blurred.At(x + 12, kHeight / 2).Brightest(), 10);
  EXPECT_EQ(blurred.At(kWidth / 2, kHeight / 2), plain.At(kWidth / 2, kHeight / 2));
  // Outward from the bar (past its shaded side) the streak fades steadily, with no bands, and ends where
  // the smear ends.
  int edge = kWidth - 1;
  while (edge > 0 && plain.At(edge, kHeight / 2).Brightest() == 0) --edge;
  // The walk inward from the right border stops at 0 if nothing is lit. This makes sure it found
  // the bar, which stands right of the centre.
  ASSERT_GT(edge, kWidth / 2);
  for (int at = edge + 4; at < edge + 45; ++at) {
    SCOPED_TRACE(at);
    // The 2 levels of slack allow for rounding between neighbouring pixels.
    EXPECT_LE(blurred.At(at, kHeight / 2).Brightest(), blurred.At(at - 1, kHeight / 2).Brightest() + 2);
  }
  EXPECT_EQ(blurred.At(edge + 45, kHeight / 2), (Rgb{0, 0, 0}));
  // A smear shorter than a pixel everywhere is no blur at all.
  effects.blurStrength = 0.002f;
  EXPECT_EQ(Draw().rgba, plain.rgba);

  effects.radialBlur = false;
  effects.brokenGlass = true;
  // The impact is given as a fraction of the picture: 0.25 and 0.5 fall on the pixel at kWidth /
  // 4, kHeight / 2. It lies in the left half, away from the white bar, so bright pixels there can
  // come only from the cracks.
  effects.impactPoint = {0.25f, 0.5f};
  const Picture cracked = Draw();
  auto bright = [](Rgb p) { return p.b > 200 && p.r > 200; };
  EXPECT_EQ(plain.Count(0, 0, kWidth / 2 - 20, kHeight, bright), 0);
  EXPECT_GT(cracked.Count(0, 0, kWidth / 2 - 20, kHeight, bright), 100);
  // Cracks meet at the impact.
  EXPECT_GT(cracked.Count(kWidth / 4 - 2, kHeight / 2 - 2, kWidth / 4 + 3, kHeight / 2 + 3, bright), 4);

  // brokenGlass is still set, so this shows that disabling the component alone is enough to bring
  // back the plain picture.
  effects.SetEnabled(false);
  EXPECT_EQ(Draw().rgba, plain.rgba);
}

TEST_F(SceneRenderTest, WithoutACameraTheSkyShows) {
  const Picture picture = Draw();
  EXPECT_TRUE(Near(picture.At(0, 0), ToRgb(Camera::kSky), 1));
  EXPECT_TRUE(Near(picture.At(kWidth - 1, kHeight - 1), ToRgb(Camera::kSky), 1));
}

}  // namespace
}  // namespace engine::render_test
