// The speed model: the start-up ramp and the temporary multipliers on top of it.
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

class SpeedTest : public VehicleScene {
 protected:
  Movements& RacingCar() {
    FlatSlide(400);
    Movements& car = *Spawn(*cars.players[0], {0.f, 0.5f, 0.3f}).GetComponent<Movements>();
    StartRace(car);
    return car;
  }
};

TEST_F(SpeedTest, TheRampTakesTheMultiplierFromAQuarterToFullInFourSeconds) {
  Movements& car = RacingCar();
  EXPECT_NEAR(car.speedMultiplier, 0.25f, 0.01f);
  RunSeconds(2.f);
  EXPECT_NEAR(car.speedMultiplier, 0.625f, 0.01f);
  RunSeconds(2.1f);
  EXPECT_EQ(car.speedMultiplier, 1.f);
  // Restarting it starts over from a quarter.
  car.FakeSpeedSystem();
  engine.Frame();
  EXPECT_NEAR(car.speedMultiplier, 0.25f, 0.01f);
}

TEST_F(SpeedTest, TemporaryMultipliersAddUpAndAreTakenBackAfterTheirTime) {
  Movements& car = RacingCar();
  RunSeconds(4.1f);
  car.ApplyTempMultiplicator(2.f, 1.f);
  car.ApplyTempMultiplicator(1.5f, 2.f);
  engine.Frame();
  EXPECT_FLOAT_EQ(car.speedMultiplier, 2.5f);
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(car.speedMultiplier, 1.5f);
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(car.speedMultiplier, 1.f);
}

TEST_F(SpeedTest, ATemporaryDeviationBlockLastsOnePhysicsStep) {
  Movements& car = RacingCar();
  car.ApplyTempDeviation(0.7f, 5.f);
  EXPECT_FALSE(car.deviationModifAuthorization);
  engine.Frame();
  EXPECT_TRUE(car.deviationModifAuthorization);
}

}  // namespace
}  // namespace game::vehicle_test
