/*
 * Places a few colliders and checks what raycasts, linecasts, sphere casts, overlap tests, bounds
 * and closest points report about them. Several tests fire along +x through the row made by
 * BuildRange, so the name that comes back tells which collider was met first and which were
 * filtered out by layer mask or trigger setting. Many queries run before any frame has, so they
 * also cover colliders that no physics step has seen yet. The tests that move colliders call
 * engine.Frame() to pin down when a new pose counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "testkit/physics_scenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

constexpr int kTargetLayer = 8;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsQueriesTest : public ::testing::Test {
 protected:
  // A unit box at x = 5 on the target layer, a trigger in front of it at x = 2, a far box at x = 9.
  void BuildRange() {
    // The near faces lie at x = 1.5 for the zone, 4.5 for the target and 8.5 for the far box.
    // Creation order matters as well: other tests rely on the target being made first and the zone
    // second.
    StaticBox(scene(), "target", {5.f, 0.f, 0.f}, {1.f, 1.f, 1.f}).SetLayer(kTargetLayer);
    StaticBox(scene(), "zone", {2.f, 0.f, 0.f}, {1.f, 1.f, 1.f}).GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox(scene(), "far", {9.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  }

  std::string FirstHit(int mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit, Physics::Infinity, mask, triggers)) return "none";
    return hit.collider->name();
  }

  Engine engine;
  Scene& scene() { return SceneManager::GetActiveScene(); }
};

TEST_F(PhysicsQueriesTest, LayerMaskAndTriggersChooseTheFirstHit) {
  BuildRange();
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  };
  // The UseGlobal rows run while the global setting skips triggers, and Collide overrides it for
  // one call. With the target masked out the answer is "far", not "zone", because the trigger is
  // still skipped. Mask 0 finds nothing even when triggers count.
  const Case cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "target"},
      {1 << kTargetLayer, QueryTriggerInteraction::UseGlobal, "target"},
      {~(1 << kTargetLayer), QueryTriggerInteraction::UseGlobal, "far"},
      {0, QueryTriggerInteraction::Collide, "none"},
      {Physics::AllLayers, QueryTriggerInteraction::Collide, "zone"},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, "target"},
      {1 << kTargetLayer, QueryTriggerInteraction::Collide, "target"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstHit(c.mask, c.triggers), c.expected)
        << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers);
  }
  // A static setting that outlives the engine, so it is put back below. The check between is an
  // EXPECT, which lets the reset run even when it fails.
  Physics::SetQueriesHitTriggers(true);
  EXPECT_EQ(FirstHit(Physics::AllLayers), "zone");
  Physics::SetQueriesHitTriggers(false);
}

TEST_F(PhysicsQueriesTest, DefaultMaskSkipsIgnoreRaycastLayer) {
  BuildRange();
  // The front object is the target, which BuildRange makes first. On this layer the default mask
  // passes over it, while AllLayers still finds it.
  scene().objects().front()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_EQ(FirstHit(Physics::DefaultRaycastLayers), "far");
  EXPECT_EQ(FirstHit(Physics::AllLayers), "target");
}

TEST_F(PhysicsQueriesTest, HitDescribesSurfaceAndOwner) {
  GameObject& car = scene().CreateGameObject("car");
  car.transform().SetPosition({0.f, 0.f, 4.f});
  Rigidbody& body = car.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  GameObject& bumper = scene().CreateGameObject("bumper", &car.transform());
  bumper.AddComponent<BoxCollider>().SetSize({2.f, 2.f, 2.f});

  RaycastHit hit;
  // The direction is 10 long, yet the distance comes back as 4 - 1 = 3: its length does not scale
  // the result.
  ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, hit));
  ExpectNear(hit.point, {0.f, 0.f, 3.f});
  ExpectNear(hit.normal, {0.f, 0.f, -1.f});
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  // The collider is the child's own, while the rigidbody and the transform are those of the body
  // above it.
  EXPECT_EQ(hit.collider.get(), bumper.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody.get(), &body);
  EXPECT_EQ(hit.transform(), &car.transform());

  // A limit of 2.9 ends just before the face at 3. A zero direction and a negative length count as
  // misses.
  EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 2.9f));
  EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, Vec3::zero, 10.f));
  EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, -1.f));
}

// Rays meet boxes on their faces, to a tenth of a millimetre, and name the box of a body they hit.
TEST_F(PhysicsQueriesTest, RaysMeetTurnedBoxesOnTheirFaces) {
  GameObject& car = scene().CreateGameObject("car");
  car.transform().SetPositionAndRotation({0.f, 0.f, 20.f}, Quat::Euler({0.f, 30.f, 0.f}));
  car.AddComponent<Rigidbody>().SetUseGravity(false);
  GameObject& front = scene().CreateGameObject("front", &car.transform());
  front.transform().SetLocalPosition({0.f, 0.f, 1.f});
  front.AddComponent<BoxCollider>().SetSize({1.f, 1.f, 1.f});
  GameObject& back = scene().CreateGameObject("back", &car.transform());
  back.transform().SetLocalPosition({0.f, 0.f, -1.f});
  back.AddComponent<BoxCollider>().SetSize({1.f, 1.f, 1.f});
  GameObject& slab = StaticBox(scene(), "slab", {0.f, -40.f, 0.f}, {300.f, 2.f, 300.f});
  slab.transform().SetRotation(Quat::Euler({10.f, 0.f, 0.f}));

  struct Case {
    GameObject* target;
    Vector3 face;  // the face's centre in the target's frame
    Vector3 normal;
  };
  for (const Case& c : {Case{&front, {0.f, 0.5f, 0.f}, {0.f, 1.f, 0.f}}, Case{&back, {0.5f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
                        Case{&slab, {0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}}}) {
    SCOPED_TRACE(c.target->name());
    const Transform& t = c.target->transform();
    const Vector3 point = t.TransformPoint(c.face);
    const Vector3 normal = t.TransformDirection(c.normal);
    RaycastHit hit;
    // Starts 3 out from the centre of the face and casts straight back, so the hit must be that
    // centre at distance 3 however the target is turned. Front and back share one body, and only
    // the collider tells them apart.
    ASSERT_TRUE(Physics::Raycast(point + normal * 3.f, -normal, hit, 10.f));
    EXPECT_EQ(hit.collider.get(), c.target->GetComponent<Collider>());
    EXPECT_NEAR(Vector::Distance(hit.point, point), 0.f, 1e-4f);
    EXPECT_NEAR(Vector::Dot(hit.normal, normal), 1.f, 1e-5f);
    EXPECT_NEAR(hit.distance, 3.f, 1e-4f);
  }
}

TEST_F(PhysicsQueriesTest, LinecastStopsAtItsEnd) {
  BuildRange();
  RaycastHit hit;
  // The target's near face is at 4.5: a line ending at 4.4 misses and one ending at 4.6 hits. The
  // zone lies across both lines but is skipped as a trigger.
  EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 0.f}, {4.4f, 0.f, 0.f}, hit));
  ASSERT_TRUE(Physics::Linecast({0.f, 0.f, 0.f}, {4.6f, 0.f, 0.f}, hit));
  ExpectNear(hit.point, {4.5f, 0.f, 0.f});
  EXPECT_TRUE(Physics::Linecast({10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}));
  EXPECT_FALSE(Physics::Linecast({0.f, 0.f, 0.f}, {4.6f, 0.f, 0.f}, ~(1 << kTargetLayer)));
}

TEST_F(PhysicsQueriesTest, RaycastAllIsNearestFirstOncePerCollider) {
  BuildRange();
  // A mesh the ray crosses twice, through both rims of the trough, still counts once.
  Trough(scene(), TroughMesh(2, 1.f, 0.f, 2.f)).transform().SetPosition({6.f, -0.3f, -1.f});
  // The trough spans x = 5 to 7 and overlaps the target's 4.5 to 5.5. It sorts behind the target
  // because its first crossing is farther along the ray.
  auto hits = Physics::RaycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"zone", "target", "trough", "far"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

TEST_F(PhysicsQueriesTest, SphereCastTouchesEarlierThanARay) {
  BuildRange();
  RaycastHit hit;
  // The top edge is 0.3 below the sphere's path, so the centre stops sqrt(0.25 - 0.09) = 0.4
  // before it, at 4.5 - 0.4 = 4.1. The distance is how far the centre travels, not how far away
  // the touched point is.
  ASSERT_TRUE(Physics::SphereCast({0.f, 0.8f, 0.f}, 0.5f, {1.f, 0.f, 0.f}, hit));
  EXPECT_EQ(hit.collider->name(), "target");
  EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
  EXPECT_NEAR(hit.distance, 4.1f, 0.05f);  // the sphere meets the box's top edge 0.3 below its centre
  // A ray at height 0.8 passes over the box, whose top is at 0.5. The limit of 3 in the next check
  // ends the sphere's travel before 4.1.
  EXPECT_FALSE(Physics::Raycast({0.f, 0.8f, 0.f}, {1.f, 0.f, 0.f}));
  EXPECT_FALSE(Physics::SphereCast({0.f, 0.8f, 0.f}, 0.5f, {1.f, 0.f, 0.f}, hit, 3.f));
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsCollidersInCreationOrder) {
  BuildRange();
  Ball(scene(), "ball", {3.f, 0.f, 0.f}, 0.25f).SetUseGravity(false);
  auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->name());
    return out;
  };
  // The sphere covers x = 2.4 to 4.6, reaching 0.1 into both the zone and the target. The ball is
  // nearest to its centre but comes last, having been created last.
  EXPECT_EQ(names(Physics::OverlapSphere({3.5f, 0.f, 0.f}, 1.1f)), (std::vector<std::string>{"target", "ball"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3.5f, 0.f, 0.f}, 1.1f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"target", "zone", "ball"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3.5f, 0.f, 0.f}, 1.1f, ~(1 << kTargetLayer))),
            (std::vector<std::string>{"ball"}));
  EXPECT_TRUE(Physics::OverlapSphere({0.f, 5.f, 0.f}, 1.f).empty());
}

TEST_F(PhysicsQueriesTest, NewCollidersAreFoundWhereTheyWerePlacedMovesAfterTheNextStep) {
  // Placed after its collider was added, as a builder joining modules does, and found there at once.
  GameObject& target = scene().CreateGameObject("target");
  target.AddComponent<BoxCollider>();
  target.transform().SetPosition({5.f, 0.f, 0.f});
  EXPECT_EQ(FirstHit(Physics::AllLayers), "target");

  engine.Frame();
  StaticBox(scene(), "far", {9.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  // Leaving and returning differ. Moved 10 up, the box is missed at once, before another frame;
  // moved back into the ray below, it is found only after one.
  target.transform().SetPosition({5.f, 10.f, 0.f});
  EXPECT_EQ(FirstHit(Physics::AllLayers), "far");
  engine.Frame();
  target.transform().SetPosition({5.f, 0.f, 0.f});
  EXPECT_EQ(FirstHit(Physics::AllLayers), "far");
  engine.Frame();
  EXPECT_EQ(FirstHit(Physics::AllLayers), "target");
}

TEST_F(PhysicsQueriesTest, TriggerOnAMovingBodyIsFoundWhereTheBodyNowStands) {
  GameObject& sled = scene().CreateGameObject("sled");
  Rigidbody& body = sled.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0.f, 50.f, 0.f});  // a unit a step
  GameObject& feeler = scene().CreateGameObject("feeler", &sled.transform());
  BoxCollider& zone = feeler.AddComponent<BoxCollider>();
  zone.SetSize({0.5f, 0.5f, 0.5f});
  zone.SetIsTrigger(true);
  // True only if the first thing met at this height is the feeler; the name is read only after the
  // ray has hit something.
  auto seenAt = [](float height) {
    RaycastHit hit;
    return Physics::Raycast({-5.f, height, 0.f}, {1.f, 0.f, 0.f}, hit, Physics::Infinity, Physics::AllLayers,
                            QueryTriggerInteraction::Collide) &&
           hit.collider->name() == "feeler";
  };
  for (int step = 0; step < 3; ++step) {
    engine.Frame();
    const float height = body.position().y;
    // Makes sure the body really climbs, about 1, 2 and 3 after the three frames. If it stood
    // still, the check at its own height would prove nothing.
    ASSERT_GT(height, 0.5f * static_cast<float>(step + 1));
    EXPECT_TRUE(seenAt(height)) << step;
    // One unit down is where the feeler was a frame ago. It reaches only 0.25 up and down, so a
    // hit there would mean a stale position.
    EXPECT_FALSE(seenAt(height - 1.f)) << step;
  }
}

TEST_F(PhysicsQueriesTest, BoundsAndClosestPointFollowPoseAndScale) {
  GameObject& box = StaticBox(scene(), "box", {1.f, 2.f, 3.f}, {2.f, 1.f, 1.f});
  box.transform().SetRotation(Quat::Euler(0.f, 90.f, 0.f));
  box.transform().SetLocalScale({1.f, 2.f, 1.f});
  // Read with no frame since the box was turned and scaled. The quarter turn lays the length of 2
  // along z, half of which is 1; the height is 1 * 2, half again 1; x gets the old depth, half
  // 0.5.
  Bounds b = box.GetComponent<Collider>()->bounds();
  ExpectNear(b.center, {1.f, 2.f, 3.f});
  ExpectNear(b.extents, {0.5f, 1.f, 1.f});
  ExpectNear(b.min(), {0.5f, 1.f, 2.f});
  EXPECT_TRUE(b.Contains({1.f, 2.9f, 3.9f}));

  GameObject& pill = scene().CreateGameObject("pill");
  CapsuleCollider& capsule = pill.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  // The height is the full length with both caps, so along direction 0, the x axis, the capsule
  // reaches 3 / 2 = 1.5 each way.
  capsule.SetHeight(3.f);
  capsule.SetDirection(0);
  capsule.SetCenter({0.f, 1.f, 0.f});
  ExpectNear(capsule.bounds().extents, {1.5f, 0.5f, 0.5f});
  ExpectNear(capsule.bounds().center, {0.f, 1.f, 0.f});

  struct Case {
    Collider* collider;
    Vector3 point, expected;
  };
  SphereCollider& ball = scene().CreateGameObject("ball").AddComponent<SphereCollider>();
  ball.transform().SetLocalScale({1.f, 3.f, 1.f});  // the largest axis sets the radius: 1.5
  Collider* boxCollider = box.GetComponent<Collider>();
  // The shapes overlap in the scene, which does not matter because each case asks one collider
  // directly. The point (5, 5, 3) is beyond the box in x and y, so those clamp to 1.5 and 3 while
  // z stays.
  const Case cases[] = {
      {boxCollider, {1.f, 2.f, 3.f}, {1.f, 2.f, 3.f}},   // inside: the point itself
      {boxCollider, {1.f, 2.f, 10.f}, {1.f, 2.f, 4.f}},  // the box's length now runs along z
      {boxCollider, {5.f, 5.f, 3.f}, {1.5f, 3.f, 3.f}}, {&capsule, {4.f, 1.f, 0.f}, {1.5f, 1.f, 0.f}},  // cap end
      {&capsule, {0.5f, 4.f, 0.f}, {0.5f, 1.5f, 0.f}},                                                  // side
      {&ball, {0.f, 0.f, 6.f}, {0.f, 0.f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider->name());
    ExpectNear(c.collider->ClosestPoint(c.point), c.expected);
  }
}

TEST_F(PhysicsQueriesTest, MeshClosestPointIsOnTheSurface) {
  GameObject& trough = Trough(scene(), TroughMesh(4, 1.f, 0.f, 2.f));
  trough.transform().SetPosition({0.f, 1.f, 0.f});
  Collider* mesh = trough.GetComponent<Collider>();
  ExpectNear(mesh->ClosestPoint({0.f, 1.4f, 2.f}), {0.f, 1.f, 2.f});
  // From below, the answer is the same floor point as from above. A mesh is treated as a surface,
  // so a point under it is not returned unchanged as one inside a box is.
  ExpectNear(mesh->ClosestPoint({0.f, 0.f, 2.f}), {0.f, 1.f, 2.f});
  Bounds b = mesh->bounds();
  // Width 2 gives x from -1 to 1, and four segments of length 1 give z from 0 to 4. The walls rise
  // 0.6 above the floor, which the move has lifted to y = 1.
  ExpectNear(b.min(), {-1.f, 1.f, 0.f});
  ExpectNear(b.max(), {1.f, 1.6f, 4.f});
}

}  // namespace
