// The flight motion both drivers steer: a car of either kind flies to the target it is given, only the
// motion moves a car in flight, and the pitch of a flight stays within its limit.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/scripted_input_source.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/ai_car_controller.h"
#include "game/vehicle/flight_motion.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using engine::Quaternion;

float PitchDegrees(const Vector3& forward) { return std::asin(-forward.y) * engine::Mathf::Rad2Deg; }
float YawDegrees(const Vector3& forward) { return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg; }

class FlightMotionTest : public VehicleScene {
 protected:
  // The race path alone, with no slide under it: nothing in the air to bump into or come down on.
  static void PathOnly(int length) {
    auto path = std::make_shared<TobogganGenerator::Path>();
    for (int z = 0; z <= length; ++z) path->push_back({0.f, 0.f, static_cast<float>(z)});
    path->push_back(path->back());
    path->push_back(path->back());
    TobogganGenerator::TotalPath = path;
  }

  // A car of either kind just thrown off by its take-off jump, gliding level at 15 units a second for as
  // long as a test needs. A computer car's own driver is switched off unless `driven`.
  Movements& Airborne(bool computer, bool driven = false) {
    GameObject& object = Spawn(computer ? *cars.ai[0] : *cars.players[0], {0.f, 0.5f, 0.3f});
    if (computer && !driven) object.GetComponent<AICarController>()->SetEnabled(false);
    Movements& car = *object.GetComponent<Movements>();
    StartRace(car);
    car.flyingSpeed = 15.f;
    car.cacheFallSpeed = 0.f;
    car.flyingTimer = 30.f;
    car.StartFly();
    EXPECT_TRUE(engine.RunUntil([&car] { return !car.isJumpingOffPath; }, kFramesPerSecond));
    return car;
  }

  static void Halt(const Movements& car) {
    car.carRigidbody->SetVelocity(engine::Vec3::zero);
    car.carRigidbody->SetAngularVelocity(engine::Vec3::zero);
  }
};

TEST_F(FlightMotionTest, EitherCarSteeredAtATargetFliesToIt) {
  const struct {
    const char* name;
    bool computer;
    Vector3 offset;  // from where the take-off jump left the car
  } cases[] = {
      {"player, ahead, to the right and below", false, {25.f, -6.f, 40.f}},
      {"player, behind, to the left and above", false, {-60.f, 5.f, -40.f}},
      {"computer, ahead, to the right and below", true, {25.f, -6.f, 40.f}},
      {"computer, behind, to the left and above", true, {-60.f, 5.f, -40.f}},
  };
  PathOnly(400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Movements& car = Airborne(c.computer);
    const Vector3 target = car.transform().position() + c.offset;
    car.flight->Steer({target, {}});
    float nearest = engine::Vector::Distance(car.transform().position(), target);
    for (int frame = 0; frame < 10 * kFramesPerSecond && nearest > 0.5f; ++frame) {
      engine.Frame();
      nearest = std::min(nearest, engine::Vector::Distance(car.transform().position(), target));
    }
    EXPECT_LT(nearest, 0.5f);
    EXPECT_FALSE(car.onPath);
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// Off the slide a driver can only steer: with the flight motion switched off, neither the player's swipes
// nor the computer driver's target and landing move the car or put it back on the path.
TEST_F(FlightMotionTest, WithItsFlightMotionOffACarHangsInTheAirWhateverItsDriverDoes) {
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine.input().SetSource(input);
  engine::CreateGameObject("InputManager").AddComponent<InputManager>();
  FlatSlide(400);
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    Movements& car = Airborne(computer, true);
    engine::Vector2 finger{400.f, 300.f};
    if (computer) {
      // Already over the slide and free to land there, at a target ahead on it.
      car.aiCarController->jumpTargetPosition = car.transform().position() + Vector3{0.f, -2.f, 30.f};
      car.aiCarController->flyingTime = 1.f;
      car.aiCarController->landingWaitTime = 1.f;
      car.transform().SetPosition({0.f, 2.5f, car.transform().position().z});
    } else {
      input->Push(engine::InputEvent::Down(finger));
    }
    car.flight->SetEnabled(false);
    Halt(car);
    engine.Frame();
    const Vector3 position = car.transform().position();
    const Quaternion rotation = car.transform().rotation();
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      finger.x += 10.f;
      if (!computer) input->Push(engine::InputEvent::Move(finger));
      engine.Frame();
    }
    EXPECT_EQ(car.transform().position(), position);
    EXPECT_EQ(car.transform().rotation(), rotation);
    EXPECT_FALSE(car.onPath);

    car.flight->SetEnabled(true);
    if (computer) {
      EXPECT_TRUE(engine.RunUntil([&car] { return car.onPath; }, 3));
    } else {
      for (int frame = 0; frame < 5; ++frame) {
        finger.x += 10.f;
        input->Push(engine::InputEvent::Move(finger));
        engine.Frame();
      }
      EXPECT_GT(car.transform().position().z, position.z);
      EXPECT_GT(YawDegrees(car.transform().forward()),
                YawDegrees(engine::Quat::Rotate(rotation, engine::Vec3::forward)));
      input->Push(engine::InputEvent::Up(finger));
    }
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

TEST_F(FlightMotionTest, ThePitchLimitHoldsForEveryHeadingAndLeavesMilderRotationsAlone) {
  for (const float yaw : {0.f, 90.f, 135.f, 180.f, -100.f}) {
    for (const float pitch : {-80.f, -45.f, -20.f, 0.f, 30.f, 70.f}) {
      SCOPED_TRACE("yaw " + std::to_string(yaw) + " pitch " + std::to_string(pitch));
      const Quaternion look = engine::Quat::Euler(pitch, yaw, 0.f);
      const Quaternion limited = FlightMotion::ClampRotationAroundXAxis(look);
      const Vector3 forward = engine::Quat::Rotate(limited, engine::Vec3::forward);
      EXPECT_NEAR(PitchDegrees(forward), engine::Mathf::Clamp(pitch, -45.f, 45.f), 0.01f);
      EXPECT_NEAR(engine::Mathf::DeltaAngle(YawDegrees(forward), yaw), 0.f, 0.01f);
      EXPECT_GT(engine::Quat::Rotate(limited, engine::Vec3::up).y, 0.f);
      if (std::abs(pitch) <= 45.f) {
        EXPECT_LT(engine::Quat::Angle(limited, look), 0.01f);
      }
    }
  }
}

TEST_F(FlightMotionTest, AFlightTowardATargetFarBelowOrAboveNeverPitchesPastTheLimit) {
  PathOnly(400);
  for (const Vector3& offset : {Vector3{-30.f, -200.f, -30.f}, Vector3{0.f, -200.f, 10.f}, Vector3{20.f, 150.f, 5.f}}) {
    Movements& car = Airborne(true);
    car.flight->Steer({car.transform().position() + offset, {}});
    float steepest = 0.f;
    for (int frame = 0; frame < 6 * kFramesPerSecond; ++frame) {
      engine.Frame();
      steepest = std::max(steepest, std::abs(PitchDegrees(car.transform().forward())));
    }
    EXPECT_LE(steepest, 45.01f);
    EXPECT_GT(steepest, 40.f);
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

TEST_F(FlightMotionTest, WithNoTargetOrOneStraightAboveTheCarHoldsItsHeading) {
  PathOnly(400);
  for (const bool computer : {false, true}) {
    for (const Vector3& offset : {Vector3{0.5f, 50.f, 0.5f}, Vector3{0.f, 0.f, 0.f}}) {
      SCOPED_TRACE(std::string(computer ? "computer" : "player") + (offset.y > 0.f ? ", straight above" : ", none"));
      Movements& car = Airborne(computer);
      const Quaternion heading = car.transform().rotation();
      if (offset.y > 0.f) car.flight->Steer({car.transform().position() + offset, {}});
      RunSeconds(0.5f);
      EXPECT_LT(engine::Quat::Angle(car.transform().rotation(), heading), 1e-3f);
      Movements::Moving = false;
      engine::Destroy(car.gameObject());
      engine.Frame();
    }
  }
}

}  // namespace
}  // namespace game::vehicle_test
