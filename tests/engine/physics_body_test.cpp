#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "testkit/physics_scenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsBodyTest : public ::testing::Test {
 protected:
  Rigidbody& Floating(const Vector3& position, float mass = 1.f) {
    Rigidbody& rb = Ball(scene(), "ball", position, 0.5f, mass);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.f);
    return rb;
  }

  Engine engine;
  Scene& scene() { return SceneManager::GetActiveScene(); }
};

TEST_F(PhysicsBodyTest, ForceModesAfterOneStep) {
  struct Case {
    ForceMode mode;
    float mass;
    float push;
    float expected;  // velocity after one 0.02 s step
  };
  const Case cases[] = {
      {ForceMode::Impulse, 2.f, 3.f, 1.5f},        // J / m
      {ForceMode::VelocityChange, 5.f, 3.f, 3.f},  // mass plays no part
      {ForceMode::Force, 2.f, 10.f, 0.1f},         // F dt / m
      {ForceMode::Acceleration, 4.f, 10.f, 0.2f},  // a dt, mass plays no part
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    bodies.push_back(&Floating({0.f, 0.f, 5.f * static_cast<float>(bodies.size())}, c.mass));
    bodies.back()->AddForce({c.push, 0.f, 0.f}, c.mode);
  }
  for (int frame = 0; frame < 2; ++frame) {
    // The second step adds nothing: a force lasts one step.
    engine.Frame();
    for (size_t i = 0; i < bodies.size(); ++i) {
      EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-4f) << "mode " << static_cast<int>(cases[i].mode);
    }
  }
}

TEST_F(PhysicsBodyTest, TorqueModesAfterOneStep) {
  // A ball of radius 0.5 and mass 2: inertia 0.4 m r^2 = 0.2.
  struct Case {
    ForceMode mode;
    float push;
    float expected;
  };
  const Case cases[] = {
      {ForceMode::Force, 1.f, 0.1f},          // T dt / I
      {ForceMode::Acceleration, 10.f, 0.2f},  // alpha dt
      {ForceMode::Impulse, 1.f, 5.f},         // L / I
      {ForceMode::VelocityChange, 3.f, 3.f},
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    bodies.push_back(&Floating({0.f, 0.f, 5.f * static_cast<float>(bodies.size())}, 2.f));
    bodies.back()->AddTorque({0.f, c.push, 0.f}, c.mode);
  }
  engine.Frame();
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->angularVelocity().y, cases[i].expected, 1e-4f) << "mode " << static_cast<int>(cases[i].mode);
  }
}

TEST_F(PhysicsBodyTest, RelativeAndOffCentrePushes) {
  Rigidbody& turned = Floating({-5.f, 0.f, 0.f});
  turned.SetRotation(Quat::Euler(0.f, 90.f, 0.f));
  turned.AddRelativeForce({0.f, 0.f, 2.f}, ForceMode::VelocityChange);
  Rigidbody& pushed = Floating({5.f, 0.f, 0.f}, 2.f);
  // Pushed forward at its right side: it moves forward and turns left (about -Y).
  pushed.AddForceAtPosition({0.f, 0.f, 2.f}, {5.5f, 0.f, 0.f}, ForceMode::Impulse);
  engine.Frame();
  ExpectNear(turned.velocity(), {2.f, 0.f, 0.f});
  EXPECT_NEAR(pushed.velocity().z, 1.f, 1e-4f);
  EXPECT_LT(pushed.angularVelocity().y, -1.f);
  Vector3 rim = pushed.worldCenterOfMass() + Vector3(0.5f, 0.f, 0.f);
  EXPECT_GT(pushed.GetPointVelocity(rim).z, pushed.velocity().z);
}

TEST_F(PhysicsBodyTest, DragFollowsTheReciprocalRule) {
  Rigidbody& rb = Floating({0.f, 0.f, 0.f});
  rb.SetDrag(2.f);
  rb.SetAngularDrag(1.f);
  rb.SetVelocity({10.f, 0.f, 0.f});
  rb.SetAngularVelocity({0.f, 5.f, 0.f});
  engine.RunFrames(3);
  float factor = 1.f / (1.f + 2.f * 0.02f);
  EXPECT_NEAR(rb.velocity().x, 10.f * factor * factor * factor, 1e-4f);
  float angularFactor = 1.f / (1.f + 1.f * 0.02f);
  EXPECT_NEAR(rb.angularVelocity().y, 5.f * angularFactor * angularFactor * angularFactor, 1e-4f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeAxes) {
  Rigidbody& held = Ball(scene(), "held", {0.f, 5.f, 0.f});
  held.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  held.SetVelocity({1.f, 3.f, 0.f});
  held.AddTorque({0.f, 5.f, 0.f}, ForceMode::VelocityChange);
  engine.RunFrames(10);
  EXPECT_NEAR(held.position().y, 5.f, 1e-5f);
  EXPECT_NEAR(held.position().x, 0.2f, 1e-3f);
  ExpectNear(held.angularVelocity(), Vec3::zero);
  held.SetConstraints(RigidbodyConstraints::None);
  engine.RunFrames(10);
  EXPECT_LT(held.position().y, 4.9f);
}

TEST_F(PhysicsBodyTest, MaxAngularVelocityCapsSpin) {
  Rigidbody& rb = Floating({0.f, 0.f, 0.f});
  rb.SetAngularVelocity({0.f, 50.f, 0.f});
  engine.Frame();
  EXPECT_NEAR(rb.angularVelocity().y, 7.f, 1e-3f);
  rb.SetMaxAngularVelocity(100.f);
  rb.SetAngularVelocity({0.f, 50.f, 0.f});
  engine.Frame();
  EXPECT_NEAR(rb.angularVelocity().y, 50.f, 1e-3f);
}

TEST_F(PhysicsBodyTest, TransformTeleportMovesTheBodyAndKeepsItsVelocity) {
  Rigidbody& rb = Floating({0.f, 0.f, 0.f});
  rb.SetVelocity({1.f, 0.f, 0.f});
  engine.Frame();
  rb.transform().SetPosition({10.f, 3.f, 0.f});
  engine.Frame();
  ExpectNear(rb.position(), {10.02f, 3.f, 0.f});
  ExpectNear(rb.transform().position(), rb.position());
  EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f);

  rb.SetPosition({-4.f, 0.f, 0.f});
  ExpectNear(rb.position(), {-4.f, 0.f, 0.f});
  ExpectNear(rb.transform().position(), {-4.f, 0.f, 0.f});
}

TEST_F(PhysicsBodyTest, ABodyReadsWhereItsTransformWasPutBeforeTheNextStep) {
  Rigidbody& rb = Floating({0.f, 0.f, 0.f});
  engine.Frame();
  const engine::Quaternion turned = engine::Quat::Euler(0.f, 30.f, 0.f);
  rb.transform().SetPositionAndRotation({2.f, 1.f, 0.f}, turned);
  ExpectNear(rb.position(), {2.f, 1.f, 0.f});
  EXPECT_NEAR(engine::Quat::Angle(rb.rotation(), turned), 0.f, 1e-3f);
  // Writing back what it reads keeps the turn: a read-modify-write in a physics callback must not undo it.
  rb.SetRotation(rb.rotation());
  engine.Frame();
  EXPECT_NEAR(engine::Quat::Angle(rb.transform().rotation(), turned), 0.f, 1e-3f);
}

TEST_F(PhysicsBodyTest, ChildTransformsFollowTheBody) {
  Rigidbody& rb = Floating({0.f, 0.f, 0.f});
  GameObject& mark = scene().CreateGameObject("mark", &rb.transform());
  mark.transform().SetLocalPosition({0.f, 1.f, 0.f});
  rb.SetVelocity({0.f, 0.f, 5.f});
  engine.RunFrames(10);
  ExpectNear(mark.transform().position(), {0.f, 1.f, 1.f});
}

TEST_F(PhysicsBodyTest, KinematicBodyMovesToItsTargetAndCarriesWhatItPushes) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  GameObject& pusher = StaticBox(scene(), "pusher", {-2.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
  Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
  kinematic.SetIsKinematic(true);
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 0.5f, 0.f});
  engine.RunFrames(5);
  for (int i = 1; i <= 50; ++i) {
    kinematic.MovePosition({-2.f + 0.1f * i, 0.5f, 0.f});
    engine.Frame();
  }
  ExpectNear(pusher.transform().position(), {3.f, 0.5f, 0.f});
  ExpectNear(kinematic.position(), {3.f, 0.5f, 0.f});
  EXPECT_GT(ball.position().x, 3.4f);
  // Kinematic bodies ignore forces.
  kinematic.AddForce({100.f, 0.f, 0.f}, ForceMode::VelocityChange);
  engine.Frame();
  ExpectNear(kinematic.position(), {3.f, 0.5f, 0.f});
}

TEST_F(PhysicsBodyTest, ScaleAppliesToShapes) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  Rigidbody& big = Ball(scene(), "big", {0.f, 3.f, 0.f});
  big.transform().SetLocalScale({2.f, 2.f, 2.f});
  GameObject& slab = StaticBox(scene(), "slab", {5.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  slab.transform().SetLocalScale({4.f, 2.f, 4.f});
  Rigidbody& onSlab = Ball(scene(), "small", {5.f, 3.f, 0.f});
  engine.RunFrames(120);
  EXPECT_NEAR(big.position().y, 1.f, 0.02f);
  EXPECT_NEAR(onSlab.position().y, 1.5f, 0.02f);
}

// Many slide modules share one mesh, unscaled or scaled, near the world's origin or far from it: boxes
// and balls rest on its floor where each placement puts it, and fall past its edge.
TEST_F(PhysicsBodyTest, BodiesRestOnAMeshWhereverItsSharedPlacementsPutIt) {
  const auto mesh = TroughMesh(10, 1.f, 0.f, 4.f);  // floor at height 0 for |x| <= 1, rims out to |x| = 2
  Trough(scene(), mesh);
  GameObject& wide = Trough(scene(), mesh);
  wide.transform().SetPosition({20.f, 0.f, 0.f});
  wide.transform().SetLocalScale({3.f, 1.f, 1.f});  // floor out to |x| = 3
  const Vector3 farAway{3000.f, -200.f, 3000.f};
  Trough(scene(), mesh).transform().SetPosition(farAway);
  auto crate = [this](const Vector3& at) -> Rigidbody& {
    return StaticBox(scene(), "crate", at, {1.f, 1.f, 1.f}).AddComponent<Rigidbody>();
  };
  Rigidbody& plainCrate = crate({0.f, 1.f, 3.f});
  Rigidbody& plainBall = Ball(scene(), "ball", {0.f, 1.f, 7.f});
  Rigidbody& pastTheEdge = Ball(scene(), "ball", {2.5f, 1.f, 5.f});
  Rigidbody& wideCrate = crate({22.5f, 1.f, 3.f});
  Rigidbody& wideBall = Ball(scene(), "ball", {17.5f, 1.f, 7.f});
  Rigidbody& farCrate = crate(farAway + Vector3{0.5f, 1.f, 3.f});
  engine.RunFrames(120);
  for (Rigidbody* resting : {&plainCrate, &plainBall, &wideCrate, &wideBall}) {
    EXPECT_NEAR(resting->position().y, 0.5f, 0.03f) << resting->position().x;
  }
  EXPECT_NEAR(farCrate.position().y, farAway.y + 0.5f, 0.03f);
  EXPECT_LT(pastTheEdge.position().y, -1.f);
}

TEST_F(PhysicsBodyTest, MaterialsDecideSlidingAndBouncing) {
  struct Case {
    float friction, bounciness;
    bool slides, bounces;
  };
  const Case cases[] = {{0.f, 0.f, true, false}, {1.f, 0.f, false, false}, {0.5f, 1.f, false, true}};
  float x = 0.f;
  for (const Case& c : cases) {
    PhysicMaterial material{c.friction, c.bounciness};
    // A 20 degree slope, steeper than a friction of 0.36 holds.
    GameObject& slope = StaticBox(scene(), "slope", {x, -0.5f, 0.f}, {4.f, 1.f, 20.f});
    slope.transform().SetRotation(Quat::Euler(20.f, 0.f, 0.f));
    slope.GetComponent<Collider>()->SetMaterial(material);
    GameObject& crate = StaticBox(scene(), "crate", {x, 0.55f, 0.f}, {1.f, 1.f, 1.f});
    crate.transform().SetRotation(Quat::Euler(20.f, 0.f, 0.f));
    crate.GetComponent<Collider>()->SetMaterial(material);
    crate.AddComponent<Rigidbody>();
    GameObject& pad = StaticBox(scene(), "pad", {x + 3.f, -0.5f, 0.f}, {1.f, 1.f, 1.f});
    pad.GetComponent<Collider>()->SetMaterial(material);
    Rigidbody& ball = Ball(scene(), "ball", {x + 3.f, 2.f, 0.f});
    ball.GetComponent<Collider>()->SetMaterial(material);

    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
      engine.Frame();
      if (i > 30) highest = std::max(highest, ball.position().y);
    }
    SCOPED_TRACE(c.friction);
    EXPECT_EQ(Vector::Distance(crate.transform().position(), {x, 0.55f, 0.f}) > 0.5f, c.slides);
    EXPECT_EQ(highest > 1.f, c.bounces);
    x += 10.f;
  }
}

TEST_F(PhysicsBodyTest, CentreOfMassFollowsCollidersUntilSet) {
  GameObject& dumbbell = scene().CreateGameObject("dumbbell");
  Rigidbody& rb = dumbbell.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  BoxCollider& heavy = dumbbell.AddComponent<BoxCollider>();
  heavy.SetSize({2.f, 2.f, 2.f});
  heavy.SetCenter({1.f, 0.f, 0.f});
  BoxCollider& light = dumbbell.AddComponent<BoxCollider>();
  light.SetCenter({-1.f, 0.f, 0.f});
  // Volumes 8 and 1: (8 * 1 - 1) / 9.
  ExpectNear(rb.centerOfMass(), {7.f / 9.f, 0.f, 0.f});
  rb.SetCenterOfMass({0.f, -0.5f, 0.f});
  ExpectNear(rb.worldCenterOfMass(), {0.f, -0.5f, 0.f});
  rb.ResetCenterOfMass();
  ExpectNear(rb.centerOfMass(), {7.f / 9.f, 0.f, 0.f});
  // Spinning about the centre of mass leaves it in place.
  rb.SetAngularVelocity({0.f, 2.f, 0.f});
  engine.RunFrames(20);
  ExpectNear(rb.worldCenterOfMass(), {7.f / 9.f, 0.f, 0.f}, 1e-3f);
}

TEST_F(PhysicsBodyTest, SleepingBodyWaitsUntilWokenOrHit) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  Rigidbody& sleeper = Ball(scene(), "sleeper", {0.f, 3.f, 0.f});
  sleeper.Sleep();
  engine.RunFrames(10);
  EXPECT_TRUE(sleeper.IsSleeping());
  EXPECT_NEAR(sleeper.position().y, 3.f, 1e-5f);
  sleeper.WakeUp();
  engine.RunFrames(60);
  EXPECT_NEAR(sleeper.position().y, 0.5f, 0.02f);

  // Once it has rested a while it sleeps by itself, and an awake body rolling into it still moves it.
  engine.RunFrames(300);
  EXPECT_TRUE(sleeper.IsSleeping());
  Rigidbody& bowler = Ball(scene(), "bowler", {-3.f, 0.5f, 0.f});
  bowler.SetVelocity({6.f, 0.f, 0.f});
  engine.RunFrames(60);
  EXPECT_FALSE(sleeper.IsSleeping());
  EXPECT_GT(sleeper.position().x, 0.5f);
}

// On a slope, where waking would set it rolling: a body passing close enough for the two bounding boxes
// to overlap leaves it asleep; one that touches it sets it going.
TEST_F(PhysicsBodyTest, SleepingBodyWakesForATouchNotForANearMiss) {
  GameObject& slope = StaticBox(scene(), "slope", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  slope.transform().SetRotation(Quat::Euler(0.f, 0.f, 10.f));
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 3.f, 0.f});
  engine.RunFrames(1);
  // Put down by game code and sent to sleep in the same frame: it sleeps where it was put.
  const Vector3 spot = slope.transform().TransformPoint({0.f, 0.5f, 0.f}) + slope.transform().up() * 0.5f;
  ball.transform().SetPosition(spot);
  ball.Sleep();

  struct Pass {
    float offset;  // of the passing ball's path from the sleeper's centre, up the slope's normal and across
    bool wakes;
  };
  const Vector3 across = slope.transform().up() + slope.transform().right();
  for (const Pass& pass : {Pass{0.8f, false}, Pass{0.4f, true}}) {
    SCOPED_TRACE(pass.offset);
    Rigidbody& passer = Floating(spot + across * pass.offset - Vector3{0.f, 0.f, 4.f});
    passer.SetVelocity({0.f, 0.f, 8.f});
    engine.RunFrames(60);
    EXPECT_EQ(!ball.IsSleeping(), pass.wakes);
    EXPECT_EQ(Vector::Distance(ball.position(), spot) > 0.1f, pass.wakes);
  }
}

TEST_F(PhysicsBodyTest, RestingBodyFallsAsleepAndWakesAsPushedOrMoved) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 0.5f, 0.f});
  Car car = MakeCar(scene(), {5.f, 0.6f, 0.f});
  engine.RunFrames(200);
  ASSERT_TRUE(ball.IsSleeping());
  // A car waits awake however long it stands, so that it answers the first push.
  EXPECT_FALSE(car.body->IsSleeping());

  ball.AddForce({0.f, 3.f, 0.f}, ForceMode::VelocityChange);
  engine.RunFrames(10);
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_GT(ball.position().y, 0.8f);

  // Back at rest it sleeps again; put up in the air by game code, it wakes and falls.
  engine.RunFrames(400);
  ASSERT_TRUE(ball.IsSleeping());
  ball.transform().SetPosition({0.f, 4.f, -6.f});
  engine.RunFrames(60);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBodyTest, ColliderAddedOrLeftBehindChangesHost) {
  StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  GameObject& crate = StaticBox(scene(), "crate", {0.f, 3.f, 0.f}, {1.f, 1.f, 1.f});
  Collider& shell = *crate.GetComponent<Collider>();
  EXPECT_EQ(shell.attachedRigidbody(), nullptr);
  engine.RunFrames(5);
  EXPECT_NEAR(crate.transform().position().y, 3.f, 1e-6f);

  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  EXPECT_EQ(shell.attachedRigidbody(), &rb);
  engine.RunFrames(60);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  // Without its body the crate stays where it is and still blocks a falling ball.
  rb.SetEnabled(false);
  EXPECT_EQ(shell.attachedRigidbody(), nullptr);
  crate.transform().SetPosition({0.f, 2.f, 0.f});
  Rigidbody& ball = Ball(scene(), "ball", {0.f, 4.f, 0.f});
  engine.RunFrames(60);
  EXPECT_NEAR(crate.transform().position().y, 2.f, 1e-6f);
  EXPECT_NEAR(ball.position().y, 3.f, 0.02f);
}

TEST_F(PhysicsBodyTest, BodyKeptAcrossASceneLoadKeepsMoving) {
  engine.scenes().Register("next", [](Scene&) {});
  Rigidbody& keeper = Floating({0.f, 0.f, 0.f});
  keeper.SetVelocity({1.f, 0.f, 0.f});
  DontDestroyOnLoad(keeper.gameObject());
  engine.Frame();
  SceneManager::LoadScene("next");
  engine.RunFrames(10);
  EXPECT_NEAR(keeper.position().x, 0.22f, 1e-3f);
}

// A pile of balls and a car on a ramp: enough contacts to expose any order that depends on addresses.
std::vector<float> RunScene(int frames) {
  Engine engine;
  Scene& scene = SceneManager::GetActiveScene();
  GameObject& ramp = StaticBox(scene, "ramp", {0.f, -0.5f, 0.f}, {20.f, 1.f, 40.f});
  ramp.transform().SetRotation(Quat::Euler(-8.f, 0.f, 0.f));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    bodies.push_back(&Ball(scene, "ball", {0.3f * (i % 4) - 0.5f, 1.f + 0.8f * i, 0.2f * (i % 3)}, 0.4f));
  }
  Car car = MakeCar(scene, {3.f, 1.5f, -5.f});
  for (WheelCollider* w : car.wheels) w->SetMotorTorque(40.f);
  bodies.push_back(car.body);
  engine.RunFrames(frames);
  std::vector<float> poses;
  for (Rigidbody* rb : bodies) {
    Vector3 p = rb->position();
    Quaternion q = rb->rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return poses;
}

TEST(PhysicsDeterminism, FreshEnginesGiveBitIdenticalPoses) {
  std::vector<float> first = RunScene(200);
  std::vector<float> second = RunScene(200);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Something happened worth comparing.
  EXPECT_NE(first, RunScene(150));
}

}  // namespace
