/*
 * Runs cars on wheel colliders through real engine frames and compares body pose, ground hits and
 * wheel speed with figures worked out by hand. Each fixture test lays static ground, places a car,
 * steps the engine and only then reads results, since hits and poses come from the simulated
 * state. Drive sets the wheel inputs between runs of frames. The friction test at the end needs no
 * scene and calls FrictionAt directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/resources.h"
#include "testkit/physics_scenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

class PhysicsWheelTest : public ::testing::Test {
 protected:
  // Ignored layer pairs are set through a static call rather than on this fixture, so the pair is
  // restored here, even after an ASSERT ends a test early. Otherwise a later test in the same
  // process could inherit it.
  void TearDown() override { Physics::IgnoreLayerCollision(kGhost, 0, false); }

  // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
  GameObject& Ground() { return StaticBox(scene(), "ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 400.f}); }

  // Every call sets all three inputs: Drive(car, 0, 300) also cuts the motor and straightens the
  // wheels. Motor and brake go to each wheel, steering only to wheels 0 and 1.
  void Drive(const Car& car, float motor, float brake = 0.f, float steer = 0.f) {
    for (WheelCollider* w : car.wheels) {
      w->SetMotorTorque(motor);
      w->SetBrakeTorque(brake);
    }
    car.wheels[0]->SetSteerAngle(steer);
    car.wheels[1]->SetSteerAngle(steer);
  }

  float ForwardSpeed(const Car& car) { return Vector::Dot(car.body->velocity(), car.body->transform().forward()); }

  static constexpr int kGhost = 8;
  Engine engine;
  Scene& scene() { return SceneManager::GetActiveScene(); }
};

TEST_F(PhysicsWheelTest, CarSettlesOnFlatGroundAtItsRestHeightWithoutJitter) {
  GameObject& ground = Ground();
  Car car = MakeCar(scene(), {0.f, 0.6f, 0.f});
  engine.RunFrames(100);
  // Rest point half way along 0.2 of travel, on wheels of radius 0.3 hung 0.2 above the body's origin.
  EXPECT_NEAR(car.body->position().y, 0.2f, 0.005f);
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), ground.GetComponent<Collider>());
    EXPECT_NEAR(hit.force, 100.f * 9.81f / 4.f, 2.f);
    EXPECT_NEAR(w->sprungMass(), 25.f, 1e-4f);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    // The wheel's centre sits one radius above the ground, which is also 0.2 (body) + 0.2 (mount)
    // - 0.1 (half the travel).
    EXPECT_NEAR(position.y, 0.3f, 0.005f);
  }
  // One reading could catch an oscillation at its midpoint, so the extremes over a further 100
  // frames bound the jitter.
  float lowest = car.body->position().y, highest = lowest;
  for (int i = 0; i < 100; ++i) {
    engine.Frame();
    lowest = std::min(lowest, car.body->position().y);
    highest = std::max(highest, car.body->position().y);
  }
  EXPECT_LT(highest - lowest, 1e-3f);
  EXPECT_LT(Vector::Magnitude(car.body->velocity()), 0.01f);
  EXPECT_GT(car.body->transform().up().y, 0.9999f);
}

TEST_F(PhysicsWheelTest, MotorDrivesForwardAndBrakesStopIt) {
  Ground();
  // Facing +Z, +X and back towards -Z, slightly right.
  for (float yaw : {0.f, 90.f, 200.f}) {
    SCOPED_TRACE(yaw);
    Car car = MakeCar(scene(), {yaw * 0.1f, 0.25f, 0.f}, Quat::Euler(0.f, yaw, 0.f));
    // Taken before any torque, so veering is measured against the first direction; 0.999 allows
    // about 2.6 degrees.
    Vector3 heading = car.body->transform().forward();
    engine.RunFrames(20);
    Drive(car, 40.f);
    engine.RunFrames(100);
    EXPECT_GT(ForwardSpeed(car), 3.f);
    EXPECT_GT(Vector::Dot(Vector::Normalized(car.body->velocity()), heading), 0.999f);
    EXPECT_GT(car.body->transform().up().y, 0.99f);
    // Rolling without slip turns speed over radius into radians per second, then into rpm: 3 / 0.3
    // = 10 rad/s is about 95.5 rpm. The 10% margin leaves room for slip under power.
    float rolling = ForwardSpeed(car) / 0.3f * 60.f / (2.f * Mathf::PI);
    EXPECT_NEAR(car.wheels[2]->rpm(), rolling, rolling * 0.1f);

    Drive(car, 0.f, 300.f);
    engine.RunFrames(150);
    EXPECT_LT(Vector::Magnitude(car.body->velocity()), 0.05f);
    Vector3 stopped = car.body->position();
    engine.RunFrames(50);
    EXPECT_LT(Vector::Distance(car.body->position(), stopped), 0.01f);
    Destroy(car.body->gameObject());
    engine.Frame();
  }
}

TEST_F(PhysicsWheelTest, SteeredFrontWheelsTurnTheCarRight) {
  Ground();
  Car car = MakeCar(scene(), {0.f, 0.25f, 0.f});
  engine.RunFrames(20);
  Drive(car, 30.f, 0.f, 15.f);
  engine.RunFrames(100);
  EXPECT_GT(car.body->position().x, 0.5f);
  // A left turn given as, say, 350 degrees would pass the lower bound alone; the upper one rules
  // it out.
  float yaw = car.body->transform().eulerAngles().y;
  EXPECT_GT(yaw, 10.f);
  EXPECT_LT(yaw, 180.f);
}

TEST_F(PhysicsWheelTest, LiftedWheelsReadNoGround) {
  Ground();
  Car car = MakeCar(scene(), {0.f, 0.25f, 0.f});
  engine.RunFrames(30);
  // Without gravity the body is not pulled down from y = 10 during the frame, so the wheel pose
  // can be checked closely.
  car.body->SetUseGravity(false);
  car.body->transform().SetPosition({0.f, 10.f, 0.f});
  engine.Frame();
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    // Seeded with a non-zero normal to show that a miss clears the hit instead of leaving old
    // contents in it.
    hit.normal = Vec3::up;
    EXPECT_FALSE(w->GetGroundHit(hit));
    EXPECT_FALSE(w->isGrounded());
    EXPECT_EQ(hit.normal, Vec3::zero);
    EXPECT_FALSE(hit.collider);
    // Hanging at full travel below the top of the suspension.
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 10.f + 0.2f - 0.2f, 1e-3f);
  }
  // A motor spins a wheel in the air.
  car.wheels[0]->SetMotorTorque(10.f);
  engine.RunFrames(10);
  EXPECT_GT(car.wheels[0]->rpm(), 10.f);
}

TEST_F(PhysicsWheelTest, WheelRaysSkipTriggersTheirOwnBodyAndIgnoredLayers) {
  GameObject& ground = Ground();
  // Both sit between the wheels and the ground.
  GameObject& zone = StaticBox(scene(), "zone", {0.f, 0.05f, 0.f}, {4.f, 0.1f, 4.f});
  // The zone's top is at y = 0.1 and the ghost floor's at 0.15; wheels standing on them would hold
  // the body at 0.3 or 0.35 instead of 0.2.
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject& ghostFloor = StaticBox(scene(), "ghost floor", {0.f, 0.1f, 0.f}, {4.f, 0.1f, 4.f});
  ghostFloor.SetLayer(kGhost);
  Physics::IgnoreLayerCollision(kGhost, 0);
  Car car = MakeCar(scene(), {0.f, 0.6f, 0.f});
  engine.RunFrames(100);
  EXPECT_NEAR(car.body->position().y, 0.2f, 0.005f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[3]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider.get(), ground.GetComponent<Collider>());
}

// The wheel rays meet a box's face where it is, whichever way the box is turned.
TEST_F(PhysicsWheelTest, WheelRaysHitTheFaceOfATurnedBox) {
  struct Case {
    float tilt;
    float x;  // far enough apart that each car sees its own ramp
  };
  std::vector<std::pair<GameObject*, Car>> ramps;
  for (const Case& c : {Case{0.f, 0.f}, Case{6.f, 40.f}, Case{-5.f, 80.f}}) {
    GameObject& ramp = StaticBox(scene(), "ramp", {c.x, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    // The yaw on top of the tilt turns the box away from the world axes, so hits on its
    // axis-aligned bounds would not lie on a tilted face.
    ramp.transform().SetRotation(Quat::Euler({c.tilt, 30.f, 0.f}));
    ramps.emplace_back(&ramp, MakeCar(scene(), {c.x, 0.15f, 0.f}));
  }
  engine.Frame();
  for (auto& [ramp, car] : ramps) {
    SCOPED_TRACE(ramp->transform().position().x);
    const Vector3 up = ramp->transform().up();
    const Vector3 face = ramp->transform().position() + up * 0.5f;
    for (WheelCollider* w : car.wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->GetGroundHit(hit));
      EXPECT_EQ(hit.collider.get(), ramp->GetComponent<Collider>());
      EXPECT_NEAR(Vector::Dot(hit.normal, up), 1.f, 1e-4f);
      // The distance to the face's plane is zero wherever on it a wheel lands, so one check serves
      // all wheels.
      EXPECT_NEAR(Vector::Dot(hit.point - face, up), 0.f, 1e-4f);
    }
  }
}

TEST_F(PhysicsWheelTest, CarRestsBrakedInASlopingTroughAndRollsWhenReleased) {
  // 29 segments of 12 triangles, falling 0.1 per unit of length.
  auto mesh = TroughMesh(29, 2.f, 0.1f, 6.f);
  ASSERT_EQ(mesh->triangleCount(), 348);
  Trough(scene(), mesh);
  Vector3 downhill = Vector::Normalized({0.f, -0.1f, 1.f});
  Quaternion along = Quat::LookRotation(downhill);
  Car car = MakeCar(scene(), {0.f, 0.2f - 0.1f * 4.f, 4.f}, along);
  Drive(car, 0.f, 300.f);
  engine.RunFrames(100);
  Vector3 parked = car.body->position();
  engine.RunFrames(100);
  EXPECT_LT(Vector::Distance(car.body->position(), parked), 0.02f);
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
  // Sitting at its rest height above the floor, square to it.
  float floor = -0.1f * parked.z;
  // The vertical gap is longer than the one square to the slope: about 0.201 * 0.995 = 0.2.
  EXPECT_NEAR((parked.y - floor) * std::cos(std::atan(0.1f)), 0.2f, 0.01f);
  EXPECT_GT(Vector::Dot(car.body->transform().up(), Vector::Normalized({0.f, 1.f, 0.1f})), 0.999f);

  Drive(car, 0.f);
  engine.RunFrames(150);
  EXPECT_GT(Vector::Dot(car.body->velocity(), downhill), 2.f);
  EXPECT_LT(std::abs(car.body->position().x), 0.2f);
  EXPECT_GT(car.body->transform().up().y, 0.99f);
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
}

}  // namespace

namespace {

// Grip over the friction curve: a straight rise to the extremum, a straight fall to the asymptote, flat
// beyond it, the same for either sign, all scaled by stiffness.
TEST(WheelFrictionCurveTest, GripFollowsTheCurveOnBothSidesAndStaysAtTheAsymptoteBeyondIt) {
  const WheelFrictionCurve forward;  // extremum 1 at 0.4, asymptote 0.5 from 0.8
  // Extremum 1 at slip 0.2, asymptote 0.75 from 0.5, stiffness 1.
  const WheelFrictionCurve sideways{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  WheelFrictionCurve stiff;
  stiff.stiffness = 2.f;
  struct Case {
    const char* name;
    // Refers to the curves above, which must outlive the table.
    const WheelFrictionCurve& curve;
    float slip;
    float grip;
  };
  // Half way down, slip 0.6 lies midway between 0.4 and 0.8, so grip is (1 + 0.5) / 2 = 0.75.
  // Stiffness 2 doubles that to 1.5 and leaves the slip positions alone.
  const Case cases[] = {
      {"standing", forward, 0.f, 0.f},
      {"half way up", forward, 0.2f, 0.5f},
      {"at the extremum", forward, 0.4f, 1.f},
      {"at the extremum, sliding back", forward, -0.4f, 1.f},
      {"half way down", forward, 0.6f, 0.75f},
      {"at the asymptote", forward, 0.8f, 0.5f},
      {"past the asymptote", forward, 1.2f, 0.5f},
      {"far past the asymptote", forward, 10.f, 0.5f},
      {"far past the asymptote, backwards", forward, -3.f, 0.5f},
      {"sideways, half way down", sideways, 0.35f, 0.875f},
      {"sideways, past the asymptote", sideways, 0.9f, 0.75f},
      {"stiff, half way down", stiff, -0.6f, 1.5f},
      {"stiff, past the asymptote", stiff, 2.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(FrictionAt(c.curve, c.slip), c.grip, 1e-5f);
  }
}

}  // namespace
