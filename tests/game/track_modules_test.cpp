/*
 * Instantiates the slide and finish templates, joins them and measures the result through Path()
 * markers, the transforms of root and end link, and physics rays. Inside a module the markers run
 * downhill from the end link to the root's origin, while a chain is built the other way, from the
 * finish up, each new origin landing on the end link of the module below. RacePath puts such a
 * chain back into race order. SlideScene registers the templates before each test and clears the
 * resources after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/module_catalogue.h"
#include "game/track/module_joining.h"
#include "game/track/track_generator.h"
#include "game/track/track_type.h"
#include "track_slide_helpers.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using slide_test::HeadingBetween;
using slide_test::HorizontalDistance;

// The helpers pick a slide template by casting its TrackType to an index, which holds only while
// types() keeps the enum's order; the first test checks that.
class ModuleTemplatesTest : public slide_test::SlideScene {
 protected:
  // Every slide kind, then the start module.
  std::vector<std::shared_ptr<const engine::Template>> SlideTemplates() const {
    std::vector<std::shared_ptr<const engine::Template>> all = templates.types();
    all.push_back(templates.startModule());
    return all;
  }

  // `index` counts from 0, so index 1 is Finish_2. The yaw is local to `level`, and equals the
  // world yaw as long as the level object itself is not turned.
  GameObject& Anchor(int index, float yaw, GameObject& level) {
    GameObject& anchor = engine::Instantiate(*templates.endPoints()[static_cast<size_t>(index)], &level.transform());
    anchor.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
    return anchor;
  }

  // Joins `kinds` upward from a finish anchor and then the start module, as a generated level is built.
  std::vector<TobogganModule*> Chain(const std::vector<TrackType>& kinds, GameObject& level, int anchor = 0) {
    // `actual` is the module whose end link takes the next one. It starts as the finish anchor,
    // which is not put in the returned list, so n kinds give n + 1 modules: the slides from the
    // bottom up, then the start module.
    const TobogganModule* actual = Anchor(anchor, 0.f, level).GetComponent<TobogganModule>();
    std::vector<TobogganModule*> modules;
    for (TrackType kind : kinds) {
      modules.push_back(JoinModule(*actual, *templates.types()[static_cast<size_t>(kind)], level.transform())
                            .GetComponent<TobogganModule>());
      // Moving on to the module just added is what makes the chain climb; without it each kind
      // would hang on the finish anchor's joint.
      actual = modules.back();
    }
    modules.push_back(JoinModule(*actual, *templates.startModule(), level.transform()).GetComponent<TobogganModule>());
    return modules;
  }

  static std::vector<TrackType> AllKinds() {
    std::vector<TrackType> kinds;
    // The cast needs the enum's values to run from 0 to kTrackTypeCount - 1 without gaps.
    for (int value = 0; value < kTrackTypeCount; ++value) kinds.push_back(static_cast<TrackType>(value));
    return kinds;
  }
};

TEST_F(ModuleTemplatesTest, TemplatesAreRegisteredUnderTheirKindsInTrackTypeOrder) {
  // Asserted rather than expected, because the loop below indexes types() up to this count.
  ASSERT_EQ(templates.types().size(), static_cast<size_t>(kTrackTypeCount));
  for (int value = 0; value < kTrackTypeCount; ++value) {
    const std::string name(ToString(static_cast<TrackType>(value)));
    EXPECT_EQ(templates.types()[static_cast<size_t>(value)]->name, name);
    // Loading by name must give the very template that types() holds, not an equal copy.
    EXPECT_EQ(engine::Resources::Load("Modules/" + name), templates.types()[static_cast<size_t>(value)]);
  }
  EXPECT_EQ(engine::Resources::Load("Modules/Start_Module"), templates.startModule());
  ASSERT_EQ(templates.endPoints().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto& finish = templates.endPoints()[static_cast<size_t>(i)];
    EXPECT_EQ(finish->name, "Finish_" + std::to_string(i + 1));
    EXPECT_EQ(engine::Resources::Load("Modules/" + finish->name), finish);
  }
}

TEST_F(ModuleTemplatesTest, EveryModuleRunsFromItsJointDownToItsOrigin) {
  // A turned and shifted pose tells world coordinates from local ones: markers left in module
  // space would miss the root position compared below.
  const engine::Quaternion pose = engine::Quat::Euler(0.f, 37.f, 0.f);
  for (const auto& type : SlideTemplates()) {
    SCOPED_TRACE(type->name);
    GameObject& root = engine::Instantiate(*type, {10.f, 50.f, -20.f}, pose);
    EXPECT_EQ(root.name(), type->name + "(Clone)");
    auto* module = root.GetComponent<TobogganModule>();
    ASSERT_NE(module, nullptr);

    engine::Transform* slide = root.transform().Find("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->gameObject().CompareTag("Toboggan"));
    EXPECT_EQ(slide->gameObject().layer(), 9);
    const auto* collider = slide->gameObject().GetComponent<engine::MeshCollider>();
    const auto* renderer = slide->gameObject().GetComponent<engine::MeshRenderer>();
    // This guards the dereferences that follow; a missing component or mesh ends the test here.
    ASSERT_TRUE(collider && collider->sharedMesh() && renderer && renderer->mesh);
    EXPECT_GT(collider->sharedMesh()->triangleCount(), 0);
    EXPECT_EQ(renderer->mesh->vertices.size(), renderer->mesh->normals.size());

    const std::vector<Vector3> path = module->Path();
    ASSERT_GE(path.size(), 3u);
    // The start module's first gap is where the cars wait: long enough for two cars nose to tail, within
    // the spawner's 10-unit placement limit.
    const bool startingGrid = type->name == ModuleCatalogue::kStartModuleName;
    for (size_t i = 1; i < path.size(); ++i) {
      const float spacing = engine::Vector::Distance(path[i - 1], path[i]);
      const bool gridGap = startingGrid && i == 1;
      // The allowed range depends on the gap: 8 to 10 for the start module's first one, 2.5 to 4
      // for the others. A gap of 9 therefore passes at marker 1 of the start module and fails
      // elsewhere.
      EXPECT_TRUE(gridGap ? spacing >= 8.f && spacing <= 10.f : spacing >= 2.5f && spacing <= 4.f)
          << "marker " << i << " is " << spacing << " from the last";
      // Level stretches pass, and the 1e-3 absorbs rounding. As this alone would accept a wholly
      // flat module, the check after the loop asks for a total fall of more than 1.
      EXPECT_LE(path[i].y, path[i - 1].y + 1e-3f) << "marker " << i << " climbs";
    }
    EXPECT_GT(path.front().y, path.back().y + 1.f);
    // The last marker has to be the root's own position, since joining places that origin on the
    // joint of the module below.
    EXPECT_LT(engine::Vector::Distance(path.back(), root.transform().position()), 1e-3f);

    const GameObject* endLink = module->endLink.get();
    ASSERT_NE(endLink, nullptr);
    EXPECT_LT(engine::Vector::Distance(endLink->transform().position(), path.front()), 1e-3f);
    // Both ends point along the flow: the joint looks downstream, the origin out of the module.
    EXPECT_LT(HeadingBetween(endLink->transform().forward(), path[1] - path[0]), 10.f);
    EXPECT_LT(HeadingBetween(root.transform().forward(), path.back() - path[path.size() - 2]), 10.f);
  }
}

// Tries each slide kind, and the start module, on top of each slide kind. The markers of both
// modules are in world space, so they can be compared directly across the joint.
TEST_F(ModuleTemplatesTest, JoinedModulesMeetInPositionHeadingAndSlope) {
  GameObject& level = engine::CreateGameObject("Level");
  for (const auto& lowerType : templates.types()) {
    // The lower module hangs on a turned anchor, so its joint's yaw is a world yaw, not a local one.
    const TobogganModule& anchor = *Anchor(1, 25.f, level).GetComponent<TobogganModule>();
    GameObject& lowerObject = JoinModule(anchor, *lowerType, level.transform());
    auto& lower = *lowerObject.GetComponent<TobogganModule>();
    // The lower module stays put while the upper ones come and go, so its path is read once and
    // reused for each of them.
    const std::vector<Vector3> below = lower.Path();
    const engine::Transform& link = lower.endLink->transform();
    for (const auto& upperType : SlideTemplates()) {
      SCOPED_TRACE(upperType->name + " on " + lowerType->name);
      GameObject& upper = JoinModule(lower, *upperType, level.transform());

      EXPECT_LT(engine::Vector::Distance(upper.transform().position(), link.position()), 1e-3f);
      const Vector3 euler = upper.transform().eulerAngles();
      // DeltaAngle compares around the circle: 359.995 against 0 counts as 0.005 apart, not as
      // nearly a full turn.
      EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.y, link.eulerAngles().y), 0.f, 1e-2f);
      // Only the yaw carries over a joint. Pitch and roll stay at zero, so tilt cannot build up
      // along a chain; the slope lies in the module's shape instead.
      EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.x, 0.f), 0.f, 1e-2f);
      EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.z, 0.f), 0.f, 1e-2f);

      const std::vector<Vector3> above = upper.GetComponent<TobogganModule>()->Path();
      const size_t last = above.size() - 1;
      // The upper module's last marker and the lower one's first both sit at the joint. RacePath
      // later thins such near duplicates to one point.
      EXPECT_LT(engine::Vector::Distance(above[last], below[0]), 1.f);
      const Vector3 into = above[last] - above[last - 1];
      const Vector3 on = below[1] - below[0];
      EXPECT_LT(HeadingBetween(into, on), 10.f);
      // Grade is the fall over the level distance, positive downhill: dropping 1 over a run of 4
      // gives 0.25.
      const float gradeInto = -into.y / HorizontalDistance(above[last], above[last - 1]);
      const float gradeOn = -on.y / HorizontalDistance(below[1], below[0]);
      // Chords over a marker gap; the slopes at the joint itself are held to the join grade below.
      EXPECT_NEAR(gradeInto, gradeOn, 0.1f);
      engine::Destroy(upper);
    }
    // `link` refers to a transform of this object, so it may go only after the inner loop is done
    // with it.
    engine::Destroy(lowerObject);
    engine::Destroy(const_cast<GameObject&>(anchor.gameObject()));
    engine.Frame();
  }
}

// Equal grades at both ends are what let any module follow any other without a kink, so each
// centre line is held to the catalogue's single join grade.
TEST_F(ModuleTemplatesTest, EveryCentreLineLeavesBothEndsAtTheJoinGrade) {
  const float joinGrade = slide_test::ShippedCatalogue().joinGrade;
  for (const std::string& name : ModuleCatalogue::ModuleNames()) {
    SCOPED_TRACE(name);
    const CentreLine& line = templates.Shape(name)->line;
    const float step = 0.05f;
    // Measures the grade over a short 0.05 stretch, far shorter than a marker gap, so curvature
    // further along hardly enters. The second call starts at length - step so that its far sample
    // falls on the line's end.
    const auto grade = [&](float from) {
      const Vector3 a = line.At(from).position, b = line.At(from + step).position;
      return (a.y - b.y) / slide_test::HorizontalDistance(a, b);
    };
    EXPECT_NEAR(grade(0.f), joinGrade, 0.005f);
    EXPECT_NEAR(grade(line.length() - step), joinGrade, 0.005f);
    float drop = 0.f;
    // The pieces' drops add up to the whole height difference, so a change to one piece in the
    // catalogue moves the module's ends by the same amount.
    for (const ModulePiece& piece : slide_test::ShippedCatalogue().FindModule(name)->pieces) drop += piece.drop;
    EXPECT_NEAR(line.At(0.f).position.y - line.At(line.length()).position.y, drop, 1e-3f);
  }
}

TEST_F(ModuleTemplatesTest, SpiralsStackTheirLoopsWithRoomBetween) {
  for (TrackType kind : {TrackType::Spiral_1, TrackType::Spiral_2, TrackType::Spiral_3}) {
    SCOPED_TRACE(ToString(kind));
    GameObject& root = engine::Instantiate(*templates.types()[static_cast<size_t>(kind)]);
    const std::vector<Vector3> path = root.GetComponent<TobogganModule>()->Path();
    // If no two markers overlapped, `tightest` would stay infinite and pass its check, but
    // `tallest` would stay 0 and fail. The two checks together prove that loops do lie over each
    // other.
    float tallest = 0.f;
    float tightest = INFINITY;
    for (size_t i = 0; i < path.size(); ++i) {
      // Neighbours on the same loop are never above one another.
      for (size_t j = i + 3; j < path.size(); ++j) {
        if (HorizontalDistance(path[i], path[j]) > 1.5f) continue;
        // i lies upstream of j, so the difference is positive when the earlier loop is the higher
        // one.
        tallest = std::max(tallest, path[i].y - path[j].y);
        tightest = std::min(tightest, path[i].y - path[j].y);
      }
    }
    // A shortcut needs a landing more than 5 below, and a car must fit between the loops.
    EXPECT_GT(tallest, 5.f);
    EXPECT_GE(tightest, 8.f);
  }
}

TEST_F(ModuleTemplatesTest, TheUTurnFoldsBackBesideItself) {
  GameObject& root = engine::Instantiate(*templates.types()[static_cast<size_t>(TrackType::U_Turn)]);
  const auto& module = *root.GetComponent<TobogganModule>();
  // The joint faces against the root's heading, which is unturned here. DeltaAngle lets a yaw of
  // -180 count as 180.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(module.endLink->transform().eulerAngles().y, 180.f), 0.f, 1e-2f);
  // The legs lie side by side, more than a slide's width apart.
  EXPECT_GT(HorizontalDistance(module.endLink->transform().position(), root.transform().position()), 7.f);
}

// Builds whole levels from several seeds and checks them after the same thinning the race path
// gets. The seed is in the trace, so a failing layout can be built again.
TEST_F(ModuleTemplatesTest, GeneratedSlidesRunTheRaceLengthAndNeverClimbOrCrossThemselves) {
  for (uint32_t seed : {1u, 7u, 42u, 99u, 2024u, 31337u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    engine::RandomStream random(seed);
    std::vector<TrackType> layout = TrackGenerator(random).GenerateTrackLayout(17);
    // Fixes the count at 17: a longer layout is cut, and a shorter one would be padded with the
    // kind of value 0. Chain adds the start module as the eighteenth.
    layout.resize(17);
    GameObject& level = engine::CreateGameObject("Level-" + std::to_string(seed));
    // The seeds cover all four finishes: 2024 gives 0, 1 and 31337 give 1, 42 gives 2, 7 and 99
    // give 3.
    const int anchor = static_cast<int>(seed % 4);
    const std::vector<Vector3> path = slide_test::RacePath(Chain(layout, level, anchor));

    const float length = slide_test::PathLength(path);
    EXPECT_TRUE(length >= 800.f && length <= 1500.f) << length;
    for (size_t i = 1; i < path.size(); ++i) {
      ASSERT_LE(path[i].y, path[i - 1].y + 1e-3f) << "point " << i << " climbs";
      // PathOptimizer keeps a point only when it is more than 2 from the last kept one, so the gap
      // must exceed 2 even across the joints, where markers nearly coincide.
      ASSERT_GT(engine::Vector::Distance(path[i], path[i - 1]), 2.f);
    }
    // Points more than 20 apart along the path but within 7 seen from above need 4 units of height
    // between them. A path that never passes over itself gives infinity and passes.
    EXPECT_GE(slide_test::Clearance(path, 20.f, 7.f), 4.f);
    const std::string& finish = templates.endPoints()[static_cast<size_t>(anchor)]->name;
    // groundDepth is a positive depth below the origin, hence the minus sign; a depth of 5 puts
    // the ground at y = -5.
    const float ground = -slide_test::ShippedCatalogue().FindFinish(finish)->groundDepth;
    EXPECT_GE(path.front().y - ground, 60.f);
    engine::Destroy(level);
    engine.Frame();
  }
}

TEST_F(ModuleTemplatesTest, ACarSizedProbeOverEveryMarkerLandsOnTheSlideAndNotBesideIt) {
  GameObject& level = engine::CreateGameObject("Level");
  const std::vector<TobogganModule*> chain = Chain(AllKinds(), level, 2);
  engine.Frame();

  // Here "Toboggan" names a layer, while the probe below compares a tag of the same spelling. The
  // assert ties the name to layer 9, the one the slides are on.
  const int slideOnly = engine::LayerMask::GetMask({"Toboggan"});
  ASSERT_EQ(slideOnly, 1 << 9);
  // The ray starts 1.5 above the point and is 3 long, so it accepts a surface from 1.5 above to
  // 1.5 below. That is too short to reach a spiral's next loop, at least 8 down.
  const auto probe = [&](const Vector3& at) {
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(at + Vector3{0.f, 1.5f, 0.f}, engine::Vec3::down, hit, 3.f, slideOnly);
    return found && hit.transform() && hit.transform()->gameObject().CompareTag("Toboggan");
  };
  for (TobogganModule* module : chain) {
    SCOPED_TRACE(module->name());
    const std::vector<Vector3> path = module->Path();
    for (size_t i = 0; i < path.size(); ++i) {
      // The last marker has no successor, so it takes the direction of the gap before it.
      const Vector3 step = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
      const Vector3 along = engine::Vector::Normalized(step);
      // Up crossed with the direction of travel points to the right: travelling along +Z gives +X.
      // On a slope the product is shorter than 1, so it is normalised to keep the side offsets
      // true.
      const Vector3 across = engine::Vector::Normalized(engine::Vector::Cross(engine::Vec3::up, along));
      // The car's corners at the farthest it is steered, then the ground just past the rims.
      for (float side : {-2.f, 2.f}) {
        for (float length : {-1.f, 1.f}) {
          // Half a unit is added outward on either side, so side -2 probes at -2.5 and side 2 at
          // 2.5, each 1 behind and 1 ahead of the marker.
          EXPECT_TRUE(probe(path[i] + across * (side + 0.5f * engine::Mathf::Sign(side)) + along * length))
              << "marker " << i << " side " << side << " end " << length;
        }
      }
      EXPECT_FALSE(probe(path[i] + across * 3.6f)) << "marker " << i;
      EXPECT_FALSE(probe(path[i] - across * 3.6f)) << "marker " << i;
    }
  }
}

TEST_F(ModuleTemplatesTest, FinishAnchorsCatchTheCarPastTheLastPoint) {
  for (int index = 0; index < 4; ++index) {
    const std::string name = templates.endPoints()[static_cast<size_t>(index)]->name;
    SCOPED_TRACE(name);
    const FinishDescription& finish = *slide_test::ShippedCatalogue().FindFinish(name);
    GameObject& anchor = engine::Instantiate(*templates.endPoints()[static_cast<size_t>(index)]);
    engine.Frame();
    // The finish's end link is where the lowest slide module joins, so the catalogue's pool
    // distances are measured from here along +Z.
    const Vector3 last = anchor.GetComponent<TobogganModule>()->endLink->transform().position();
    // Starts 20 above the point, looks 100 down through the default layers and reports the first
    // thing met. "nothing" keeps a miss apart from a wrong tag.
    const auto tagBelow = [](const Vector3& at) -> std::string {
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(at + Vector3{0.f, 20.f, 0.f}, engine::Vec3::down, hit, 100.f)) return "nothing";
      return hit.transform()->gameObject().tag();
    };
    const Vector3 ahead = engine::Vec3::forward;
    // One unit inside the pool's side edge; a pool 20 wide is probed 9 from its middle.
    const Vector3 side = engine::Vec3::right * (finish.poolWidth * 0.5f - 1.f);
    // These probes straddle the pool's near edge: 1 unit before it the ray still meets the finish,
    // 1 unit past it the pool.
    EXPECT_EQ(tagBelow(last + ahead * (finish.poolDistance - 1.f) + Vector3{0.f, -1.f, 0.f}), "Finish");
    EXPECT_EQ(tagBelow(last + ahead * (finish.poolDistance + 1.f)), "Pool");
    EXPECT_EQ(tagBelow(last + ahead * (finish.poolDistance + finish.poolLength - 1.f) + side), "Pool");
    EXPECT_EQ(tagBelow(last + ahead * (finish.poolDistance + 10.f) - side), "Pool");
    EXPECT_EQ(tagBelow(finish.waterCenter), "Water");
    // Far behind the finish, under the slide, there must still be ground to catch a car that has
    // fallen off.
    EXPECT_EQ(tagBelow({0.f, 0.f, -600.f}), "Finish");

    engine::RaycastHit pool;
    ASSERT_TRUE(engine::Physics::Raycast(last + ahead * (finish.poolDistance + 5.f) + Vector3{0.f, 10.f, 0.f},
                                         engine::Vec3::down, pool, 100.f));
    // The pool's surface must lie between 1 and 5 below the last point, so a car drops into it but
    // not far.
    EXPECT_LT(pool.point.y, last.y - 1.f);
    EXPECT_GT(pool.point.y, last.y - 5.f);

    // A car still on the run-out meets the finish trigger at the lip.
    engine::RaycastHit trigger;
    // Triggers are asked for explicitly, and the ray runs level, 1 above the run-out, so that the
    // trigger is the first thing it meets.
    ASSERT_TRUE(engine::Physics::Raycast(last + Vector3{0.f, 1.f, 0.f}, ahead, trigger, 20.f,
                                         engine::Physics::AllLayers, engine::QueryTriggerInteraction::Collide));
    EXPECT_EQ(trigger.transform()->gameObject().tag(), "FinishTrigger");
    // Each finish is placed at the same spot, so this one has to go before the next one's rays are
    // cast.
    engine::Destroy(anchor);
    engine.Frame();
  }
}

}  // namespace
}  // namespace game
