// The wheel drive: the speed cap, the pitch and roll limit, the push after take-off and the respawn brake.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "game/garage/garage_manager.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// Added after the car's own components, so it reads the body as the drive step left it.
class SpeedProbe : public engine::Component {
 public:
  engine::Rigidbody* body = nullptr;
  float fastest = 0.f;
  void FixedUpdate() override {
    // Records only while the race runs, so the settling after the spawn is left out. The body
    // pointer therefore has to be set before the race starts.
    if (Movements::Moving) fastest = std::max(fastest, engine::Vector::Magnitude(body->velocity()));
  }
};

class DriveTest : public VehicleScene {
 protected:
  // Plain pointers into one spawned car, good only until that car is destroyed.
  struct Car {
    GameObject* object;
    Movements* movements;
    CarController* drive;
    engine::Rigidbody* body;
  };

  Car SpawnPlayer(const Vector3& at) {
    GameObject& car = Spawn(*cars.players[0], at);
    return {&car, car.GetComponent<Movements>(), car.GetComponent<CarController>(),
            car.GetComponent<engine::Rigidbody>()};
  }
  // A fixed multiplier: the start-up ramp holds it where it is.
  static void HoldMultiplier(Movements& movements, float multiplier) {
    // With start and end equal the ramp has no distance to cover, so a speed cap worked out from
    // this value stays constant.
    movements.startMultiplier = movements.endMultiplier = movements.speedMultiplier = multiplier;
  }
  static float Roll(const engine::Rigidbody& body) {
    const float z = engine::Quat::EulerAngles(body.rotation()).z;
    // Euler angles come back between 0 and 360; this maps them to -180 to 180, so a roll of 330
    // reads as -30 and can be compared with a signed limit.
    return z > 180.f ? z - 360.f : z;
  }
};

TEST_F(DriveTest, TheCapHoldsTheCarAtSpeedTimesMultiplierUnlessItHitACar) {
  for (const bool hitByCar : {false, true}) {
    SCOPED_TRACE(hitByCar ? "hit by car" : "plain");
    FlatSlide(200);
    Car car = SpawnPlayer({0.f, 0.5f, 1.f});
    car.movements->speed = 10.f;
    // Gives a cap of 10 x 0.25 = 2.5, the figure the probe is held against.
    HoldMultiplier(*car.movements, 0.25f);
    auto& probe = car.object->AddComponent<SpeedProbe>();
    probe.body = car.body;
    StartRace(*car.movements);
    // Ample torque with traction control out of the way, so it is the cap and not a weak drive
    // that limits the speed. The car flagged as hit shows this by passing 4.
    car.drive->m_FullTorqueOverAllWheels = car.drive->m_CurrentTorque = 1000.f;
    car.drive->m_TractionControl = 0.f;
    car.movements->carHitByCar = hitByCar;
    const float startZ = car.body->position().z;
    RunSeconds(3.f);
    if (hitByCar) {
      EXPECT_GT(probe.fastest, 4.f);
    } else {
      EXPECT_LE(probe.fastest, 2.5f + 1e-4f);
      // The cap is what holds it: the car does reach it.
      EXPECT_GT(probe.fastest, 2.4f);
      // At 2.5 for three seconds the car could cover 7.5 at most; 6 leaves room for getting up to
      // speed.
      EXPECT_GT(car.body->position().z - startZ, 6.f);
    }
    Movements::Moving = false;
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

// The drive turns the tyres it shows with their wheels; a hidden one waits until it is shown again.
TEST_F(DriveTest, ShownTyresFollowTheirWheelsAndAHiddenOneIsLeftUntilShown) {
  FlatSlide(200);
  Car car = SpawnPlayer({0.f, 0.5f, 1.f});
  car.movements->speed = 10.f;
  StartRace(*car.movements);
  for (const GameObject* tyre : car.drive->m_WheelMeshes) ASSERT_NE(tyre, nullptr);
  GameObject& hidden = *car.drive->m_WheelMeshes[3];
  // Hidden before its pose is recorded, so the exact comparisons below would catch even a single
  // update.
  hidden.SetActive(false);
  std::array<engine::Quaternion, 4> before{};
  for (size_t i = 0; i < 4; ++i) before[i] = car.drive->m_WheelMeshes[i]->transform().localRotation();
  const Vector3 hiddenAt = hidden.transform().localPosition();
  RunSeconds(1.f);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(car.drive->m_WheelMeshes[i]->transform().localRotation(), before[i]) << "tyre " << i << " did not spin";
  }
  EXPECT_EQ(hidden.transform().localRotation(), before[3]);
  EXPECT_EQ(hidden.transform().localPosition(), hiddenAt);
  hidden.SetActive(true);
  engine.Frame();
  Vector3 wheelAt;
  engine::Quaternion wheelTurn;
  car.drive->m_WheelColliders[3]->GetWorldPose(wheelAt, wheelTurn);
  EXPECT_NE(hidden.transform().localRotation(), before[3]);
  // Spinning again is not enough: the tyre must also have caught up with its wheel, which moved on
  // for a second meanwhile.
  EXPECT_LT(engine::Vector::Distance(hidden.transform().position(), wheelAt), 0.5f);
}

TEST_F(DriveTest, ARolledCarIsSetBackToThirtyDegreesUnlessItHitACar) {
  // Beyond 30 degrees the roll is cut to the limit with its sign kept, so -45 becomes -30. A roll
  // of 20 is within it and stays, and a car flagged as hit keeps its 45.
  const struct {
    float roll;
    bool hitByCar;
    float expected;
  } cases[] = {{45.f, false, 30.f}, {-45.f, false, -30.f}, {20.f, false, 20.f}, {45.f, true, 45.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.roll << (c.hitByCar ? " hit" : ""));
    // High above nothing: no ground contact turns it, and off the path nothing else turns it either.
    Car car = SpawnPlayer({0.f, 500.f, 0.f});
    StartRace(*car.movements);
    car.movements->onPath = false;
    car.movements->carHitByCar = c.hitByCar;
    car.body->SetRotation(engine::Quat::Euler(0.f, 0.f, c.roll));
    // With no spin left over, a change of roll within the one frame below can only come from the
    // limit.
    car.body->SetAngularVelocity(engine::Vec3::zero);
    engine.Frame();
    EXPECT_NEAR(Roll(*car.body), c.expected, 0.05f);
    Movements::Moving = false;
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

TEST_F(DriveTest, InTheAirTheCarIsPushedForwardForItsFirstFifthOfASecondOnly) {
  Car car = SpawnPlayer({0.f, 500.f, 0.f});
  // Set far above what this push can reach, so the speed cap does not interfere.
  car.movements->speed = 100.f;
  HoldMultiplier(*car.movements, 1.f);
  StartRace(*car.movements);
  car.movements->onPath = false;
  car.drive->m_CurrentTorque = 500.f;
  car.drive->m_TractionControl = 0.f;
  // Comes to 0.2 per step. The 0.2 seconds hold ten steps, about 2 in total, and the bounds of 8.5
  // and 10.5 pushes (1.7 to 2.1) allow for a step lost at either edge.
  const float push = 500.f * 0.02f * 0.02f;  // acceleration torque x step over one step
  const float before = car.body->velocity().z;
  RunSeconds(0.2f);
  const float pushed = car.body->velocity().z - before;
  EXPECT_TRUE(car.drive->isAirborne);
  EXPECT_GE(pushed, 8.5f * push);
  EXPECT_LE(pushed, 10.5f * push);
  RunSeconds(0.4f);
  // Twenty more steps would add 4 if the push went on; less than half of one push is tolerated.
  EXPECT_NEAR(car.body->velocity().z - before, pushed, push * 0.5f);
}

// The cap is for driving: a car that leaves the slide on its wheels falls under gravity, and only its
// speed across the ground stays capped.
TEST_F(DriveTest, ACarThatDrivesOffTheSlideFallsUnderGravity) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    FlatSlide(100);
    GameObject& object = Spawn(computer ? *cars.ai[0] : *cars.players[0], {0.f, 0.5f, 1.f});
    Movements& car = *object.GetComponent<Movements>();
    auto& body = *object.GetComponent<engine::Rigidbody>();
    car.speed = 10.f;
    HoldMultiplier(car, 1.f);
    StartRace(car);
    RunSeconds(3.f);
    ASSERT_TRUE(car.onPath);
    // Over the rim, far from anything below.
    body.SetPosition({40.f, 300.f, body.position().z});
    // Starts below the cap of 10 across the ground and with no vertical speed, so the fall
    // measured below is gravity's alone.
    body.SetVelocity({0.f, 0.f, 8.f});
    const float top = body.position().y;
    RunSeconds(2.f);
    // Two seconds of free fall give 19.6, of which nine tenths are asked for. That is well over
    // the cap of 10, so a cap on the whole velocity would fail here.
    EXPECT_LT(body.velocity().y, -0.9f * 9.81f * 2.f);
    EXPECT_LT(body.position().y, top - 0.9f * 0.5f * 9.81f * 2.f * 2.f);
    EXPECT_LE(std::hypot(body.velocity().x, body.velocity().z), car.speed + 0.01f);
    Movements::Moving = false;
    engine::Destroy(object);
    engine::Destroy(*engine::GameObject::Find("Slide"));
    engine.Frame();
  }
}

TEST_F(DriveTest, AfterARespawnTheWheelsStayBrakedForOneSecond) {
  FlatSlide(50);
  Car car = SpawnPlayer({0.f, 0.5f, 1.f});
  StartRace(*car.movements);
  RunSeconds(1.f);
  // Makes sure there is motion to stop, or the zero velocities below would prove nothing.
  ASSERT_GT(engine::Vector::Magnitude(car.body->velocity()), 0.5f);
  car.drive->RespawnVehicle();
  EXPECT_EQ(car.body->velocity(), engine::Vec3::zero);
  EXPECT_EQ(car.body->angularVelocity(), engine::Vec3::zero);
  // 0.96 and then 1.02 seconds after the respawn: full brakes just before the second is up, none
  // just after.
  RunSeconds(0.96f);
  for (engine::WheelCollider* wheel : car.drive->m_WheelColliders) EXPECT_EQ(wheel->brakeTorque(), 10000.f);
  RunSeconds(0.06f);
  for (engine::WheelCollider* wheel : car.drive->m_WheelColliders) EXPECT_EQ(wheel->brakeTorque(), 0.f);
}

TEST_F(DriveTest, TheSelectedCarsSpeedBonusRaisesEveryCarsSpeed) {
  GarageManager::Instance().SelectCar("CarType2");
  // Two bonuses are stored, but only the selected car's 3 may count. Adding the 7 of the other
  // type would give different sums.
  engine::PlayerPrefs::SetFloat("CarType2_Speed", 3.f);
  engine::PlayerPrefs::SetFloat("CarType1_Speed", 7.f);
  FlatSlide(50);
  Movements& player = *Spawn(*cars.players[1], {0.f, 0.5f, 1.f}).GetComponent<Movements>();
  Movements& ai = *Spawn(*cars.ai[0], {1.f, 0.5f, 4.f}).GetComponent<Movements>();
  // Changed after the spawn but before the first frame, which adds the bonus on top: 12 + 3 = 15.
  ai.speed = 12.f;
  engine.Frame();
  EXPECT_FLOAT_EQ(player.speed, 10.5f + 3.f);
  EXPECT_FLOAT_EQ(ai.speed, 12.f + 3.f);
}

TEST_F(DriveTest, TheSelectedCarsFlightBonusLengthensOnlyThePlayersFlight) {
  GarageManager::Instance().SelectCar("CarType1");
  engine::PlayerPrefs::SetFloat("CarType1_FlyTimer", 1.8f);
  FlatSlide(50);
  Movements& player = *Spawn(*cars.players[0], {0.f, 0.5f, 1.f}).GetComponent<Movements>();
  Movements& ai = *Spawn(*cars.ai[0], {1.f, 0.5f, 4.f}).GetComponent<Movements>();
  engine.Frame();
  // A default-built Movements supplies the base value, so the test keeps up if that default
  // changes. The computer car must stay exactly at it.
  EXPECT_FLOAT_EQ(player.flyingTimer, Movements{}.flyingTimer + 1.8f);
  EXPECT_FLOAT_EQ(ai.flyingTimer, Movements{}.flyingTimer);
}

}  // namespace
}  // namespace game::vehicle_test
