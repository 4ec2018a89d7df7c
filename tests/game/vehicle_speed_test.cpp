// The speed model: the start-up ramp and the temporary multipliers on top of it.
#include "engine/render/particle_system.h"
#include "game/vehicle/particle_manager.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// These tests read speedMultiplier on a car racing along a flat slide, sampling it after counted
// frames of 0.02 s. RacingCar lays the slide before it spawns the car, since the car takes its
// path from there, and returns once the ramp has begun. Tests of the temporary multipliers first
// run 4.1 s, so that they start from a settled value of 1.
class SpeedTest : public VehicleScene {
 protected:
  Movements& RacingCar() {
    FlatSlide(400);
    Movements& car = *Spawn(*cars.players[0], {0.f, 0.5f, 0.3f}).GetComponent<Movements>();
    StartRace(car);
    return car;
  }
};

// The ramp gains 0.75 in 4 s, or 0.00375 a frame, so after 2 s it stands at 0.25 + 0.375 = 0.625.
// The tolerance of 0.01 covers the few frames StartRace may use.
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

// The normal wind lines come on when the player's ramp ends at full speed, not for a computer car's.
TEST_F(SpeedTest, TheWindLinesStartWhenThePlayersRampEndsAtFullSpeed) {
  GameObject& effects = engine::CreateGameObject("ParticleManager");
  auto& particles = effects.AddComponent<ParticleManager>();
  auto& wind = engine::CreateGameObject("Wind").AddComponent<engine::ParticleSystem>();
  particles.windlinesNormalParticles = &wind;
  FlatSlide(400);
  // The computer car goes first because nothing here stops the wind again: after the player's pass
  // it would already be playing at the 3.8 s check.
  for (const bool computer : {true, false}) {
    SCOPED_TRACE(computer ? "computer" : "player");
    Movements& car = *Spawn(computer ? *cars.ai[0] : *cars.players[0], {0.f, 0.5f, 0.3f}).GetComponent<Movements>();
    StartRace(car);
    RunSeconds(3.8f);
    EXPECT_FALSE(wind.isPlaying());
    RunSeconds(0.4f);
    EXPECT_EQ(wind.isPlaying(), !computer);
    // The flag is static, so left on it would have the next car racing before its own StartRace.
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// Each multiplier adds its excess over 1: 1 + 1 + 0.5 = 2.5, where a product would give 3. The
// first is taken back after 1 s, leaving 1.5, the second after 2 s.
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
