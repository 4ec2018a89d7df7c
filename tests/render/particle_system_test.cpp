/*
 * Runs a particle system frame by frame and checks how many particles live, how they move and
 * fade, and when emission starts and stops. Frames have a fixed length, so the tests turn frame
 * counts into seconds and compare them with rate, duration and lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/loop/engine.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // At 50 a second a 0.02 s frame emits one particle, and a lifetime of 0.5 s is 25 frames.
  ParticleSystem& MakeSystem() {
    GameObject& object = engine.scenes().active().CreateGameObject("Sparks");
    object.transform().SetPosition({1.f, 2.f, 3.f});
    auto& system = object.AddComponent<ParticleSystem>();
    system.emissionRate = 50.f;
    system.startLifetime = 0.5f;
    return system;
  }
  Engine engine;  // 0.02 s frames
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  ParticleSystem& system = MakeSystem();
  engine.RunFrames(1);
  EXPECT_TRUE(system.particles().empty());
  system.Play();
  EXPECT_TRUE(system.isPlaying());
  engine.RunFrames(10);  // 0.2 s at 50 a second
  EXPECT_NEAR(static_cast<int>(system.particles().size()), 10, 1);
  engine.RunFrames(40);  // older ones die at 0.5 s
  EXPECT_NEAR(static_cast<int>(system.particles().size()), 25, 1);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  // 0.52 s, just longer than the youngest particle can live.
  engine.RunFrames(26);
  EXPECT_TRUE(system.particles().empty());
}

TEST_F(ParticleSystemTest, WithoutLoopingItEmitsForItsDurationOnly) {
  ParticleSystem& system = MakeSystem();
  system.loop = false;
  system.duration = 0.1f;
  // Outlasts the 0.6 s run, so the count is everything emitted: 0.1 s * 50 = 5.
  system.startLifetime = 5.f;
  system.Play();
  engine.RunFrames(30);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_NEAR(static_cast<int>(system.particles().size()), 5, 1);
  system.Play();
  EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyInTheConeAndFadeOut) {
  ParticleSystem& system = MakeSystem();
  system.transform().SetEulerAngles({0.f, 90.f, 0.f});  // forward is +X
  system.coneAngle = 20.f;
  system.startSpeed = 4.f;
  system.Play();
  engine.RunFrames(10);
  ASSERT_FALSE(system.particles().empty());
  for (const ParticleSystem::Particle& p : system.particles()) {
    EXPECT_NEAR(Vector::Magnitude(p.velocity), 4.f, 1e-3f);
    EXPECT_LE(Vector::Angle(p.velocity, Vec3::right), 20.f + 1e-2f);
    EXPECT_GT(p.position.x, 1.f - 1e-4f);
  }
  // The front particle is the oldest: emitted in the first frame and aged by the nine after it,
  // 0.18 s, which leaves an alpha of 0.64.
  EXPECT_NEAR(system.ColorOf(system.particles().front()).a, 1.f - 0.18f / 0.5f, 0.05f);
}

TEST_F(ParticleSystemTest, TheCapHoldsAndTheRaceRandomStreamIsLeftAlone) {
  ParticleSystem& system = MakeSystem();
  system.maxParticles = 7;
  system.startLifetime = 10.f;
  Random::InitState(42);
  // The first value after seeding with 42. Had the particles drawn from Random, the last check
  // would get a later one.
  const float expected = RandomStream(42).value();
  Random::InitState(42);
  system.Play();
  engine.RunFrames(30);
  EXPECT_EQ(system.particles().size(), 7u);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsIt) {
  GameObject& object = engine.scenes().active().CreateGameObject("Wind");
  engine.scenes().active().BeginBuild();
  auto& system = object.AddComponent<ParticleSystem>();
  // Set after AddComponent, so it can only count if waking waits for EndBuild.
  system.playOnAwake = true;
  engine.scenes().active().EndBuild();
  EXPECT_TRUE(system.isPlaying());
}

}  // namespace
}  // namespace engine
