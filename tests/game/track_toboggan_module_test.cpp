/*
 * Checks what a slide module reports as its path and where the next module lands when joined to
 * it. The path tests build a holder with marker children, call Path() and compare its return value
 * with the results it leaves on the component. The join tests hand JoinModule a module, a template
 * and the level's transform, then read the pose and parent of the object that comes back.
 * GoogleTest builds the fixture anew per test, so the engine and its objects do not carry over.
 */
#include "game/track/toboggan_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "game/track/module_joining.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Compares axis by axis, so a failure names the coordinate that is off. The checks are non-fatal,
// and a loop over path points goes on after a mismatch.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TobogganModuleTest : public ::testing::Test {
 protected:
  // The parent is given at creation and the offset is set as a local position, so the parent's
  // turn and shift apply to it.
  GameObject& Child(GameObject& parent, std::string name, const Vector3& local) {
    GameObject& child = engine::CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(local);
    return child;
  }

  engine::Engine engine;
};

TEST_F(TobogganModuleTest, PathListsActiveMarkersDepthFirstInWorldSpaceWithoutTheHolder) {
  GameObject& root = engine::CreateGameObject("Module");
  // Both a shift and a turn, so a path returned in local space could not match. A1 sums to (0, 1,
  // 2) below the root; yaw 90 makes that (2, 1, 0), and adding the root's position gives (12, 21,
  // 30).
  root.transform().SetPositionAndRotation({10.f, 20.f, 30.f}, engine::Quat::Euler(0.f, 90.f, 0.f));
  auto& module = root.AddComponent<TobogganModule>();
  GameObject& holder = Child(root, "PathHolder", {0.f, 1.f, 0.f});
  GameObject& a = Child(holder, "A", {0.f, 0.f, 1.f});
  GameObject& a1 = Child(a, "A1", {0.f, 0.f, 1.f});
  GameObject& hidden = Child(holder, "Hidden", {0.f, 0.f, 5.f});
  Child(hidden, "UnderHidden", {0.f, 0.f, 1.f});
  // Switching off the parent must also drop UnderHidden, whose own active flag is untouched.
  // Neither x = 15 nor x = 16 appears in the expected path.
  hidden.SetActive(false);
  // A marker standing on the holder itself stays: only the holder's own entry goes.
  GameObject& onHolder = Child(holder, "OnHolder", {0.f, 0.f, 0.f});
  GameObject& c = Child(holder, "C", {0.f, 0.f, 3.f});
  module.pathHolder = holder;

  const std::vector<Vector3> path = module.Path();

  // Yaw 90 turns local +Z into world +X.
  const std::vector<Vector3> expected = {
      {11.f, 21.f, 30.f}, {12.f, 21.f, 30.f}, {10.f, 21.f, 30.f}, {13.f, 21.f, 30.f}};
  // Fatal on purpose: the loop below indexes both vectors with the same counter.
  ASSERT_EQ(path.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(path[i], expected[i]);
  EXPECT_EQ(module.path, path);
  // pathTransform runs parallel to path, entry for entry: A, then its child A1, then the holder's
  // remaining active children in sibling order.
  const std::vector<GameObject*> markers = {&a, &a1, &onHolder, &c};
  ASSERT_EQ(module.pathTransform.size(), markers.size());
  for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(module.pathTransform[i].get(), markers[i]);
}

TEST_F(TobogganModuleTest, WithoutAHolderPathIsEmptyAndTheLastResultStays) {
  GameObject& root = engine::CreateGameObject("Module");
  auto& module = root.AddComponent<TobogganModule>();
  EXPECT_TRUE(module.Path().empty());

  GameObject& holder = Child(root, "PathHolder", {});
  Child(holder, "Marker", {0.f, 0.f, 2.f});
  module.pathHolder = holder;
  // Leaves one stored point behind, which the checks after the destroy rely on.
  ASSERT_EQ(module.Path().size(), 1u);

  // A holder destroyed with its object reads as unset, never as a dangling pointer.
  engine::Destroy(holder);
  engine.Frame();
  EXPECT_TRUE(module.Path().empty());
  // The empty return value does not overwrite the stored path, so the point from the earlier call
  // is still there.
  ASSERT_EQ(module.path.size(), 1u);
  ExpectNear(module.path[0], {0.f, 0.f, 2.f});
}

// A stand-in module: its own rotation must not survive the join.
engine::Template TiltedModule() {
  return {"Tilted", [](engine::Scene& scene) -> GameObject& {
            GameObject& root = scene.CreateGameObject("Tilted");
            // Tilted on three axes, so a leftover of the template's own rotation would show in the
            // angles checked after the join.
            root.transform().SetLocalRotation(engine::Quat::Euler(15.f, 40.f, 5.f));
            root.AddComponent<TobogganModule>();
            return root;
          }};
}

TEST_F(TobogganModuleTest, JoinedModuleHangsOnTheEndLinkTurnedOnlyByItsWorldYaw) {
  struct Case {
    float moduleYaw;
    float linkYaw;
    float expectedYaw;
  };
  // The expected yaw is the sum of both, wrapped to a full turn: 300 + 90 = 390 reads as 30, and 0
  // - 90 as 270.
  const std::vector<Case> cases = {{0.f, 0.f, 0.f}, {30.f, 50.f, 80.f}, {300.f, 90.f, 30.f}, {0.f, -90.f, 270.f}};
  const engine::Template tilted = TiltedModule();
  GameObject& level = engine::CreateGameObject("Level");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "module yaw " << c.moduleYaw << ", link yaw " << c.linkYaw);
    GameObject& actual = engine::CreateGameObject("Actual");
    actual.transform().SetPositionAndRotation({5.f, 40.f, -3.f}, engine::Quat::Euler(0.f, c.moduleYaw, 0.f));
    auto& module = actual.AddComponent<TobogganModule>();
    // As a child of the module the link inherits its yaw, and its offset turns with it. At module
    // yaw 0 the link stands at (7, 43, -11).
    GameObject& link = Child(actual, "EndLink", {2.f, 3.f, -8.f});
    link.transform().SetLocalEulerAngles({0.f, c.linkYaw, 0.f});
    module.endLink = link;

    GameObject& joined = JoinModule(module, tilted, level.transform());

    EXPECT_EQ(joined.transform().parent(), &level.transform());
    EXPECT_EQ(joined.name(), "Tilted(Clone)");
    ExpectNear(joined.transform().position(), link.transform().position());
    const Vector3 euler = joined.transform().eulerAngles();
    // DeltaAngle measures the short way round, so a pitch of 359.9999 counts as almost 0 instead
    // of almost a full turn.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.x, 0.f), 0.f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.z, 0.f), 0.f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.y, c.expectedYaw), 0.f, 1e-3f);
  }
}

// The module's own position replaces the missing link's, but its yaw of 70 is not passed on, and
// neither is the template's tilt.
TEST_F(TobogganModuleTest, WithoutAnEndLinkTheModuleSitsOnThePreviousOneUnturned) {
  GameObject& level = engine::CreateGameObject("Level");
  GameObject& actual = engine::CreateGameObject("Actual");
  actual.transform().SetPositionAndRotation({1.f, 2.f, 3.f}, engine::Quat::Euler(0.f, 70.f, 0.f));
  const auto& module = actual.AddComponent<TobogganModule>();

  GameObject& joined = JoinModule(module, TiltedModule(), level.transform());

  ExpectNear(joined.transform().position(), {1.f, 2.f, 3.f});
  EXPECT_LT(engine::Quat::Angle(joined.transform().rotation(), engine::Quat::identity), 1e-2f);
}

}  // namespace
}  // namespace game
