// Nitro charges and their boost, the stunt detector's rules and the tutorial's slow-motion threshold.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/player_particles.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// Drives a spawned car's nitro and stunt logic and compares speed, effects, race UI and game log
// with the expected results. The nitro fixture builds the UI and flame effects by hand, and the
// charge count lives in PlayerPref, so a test sets the charges before it calls ActivateNitro. The
// stunt fixture feeds sideways moves straight into CheckForFastMovement, without input events, and
// reads the outcome from the car's buffer fields and the captured log. The engine's time scale is
// shared state, so the tests that change it put it back.
class NitroTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    GameObject& race = engine::CreateGameObject("Race");
    ui = &race.AddComponent<InGameUI>();
    ui->NitroPanel = &Hidden("NitroPanel");
    ui->vintageScreen = &Hidden("VintageScreen");
    ui->nitroAvailableText = &engine::CreateGameObject("NitroCount").AddComponent<engine::Text>();
    flames = &engine::CreateGameObject("Flames").AddComponent<PlayerParticles>();
    flames->yellowNitroLeft = &Effect("YellowLeft");
    flames->blueNitroLeft = &Effect("BlueLeft");
    FlatSlide(300);
    car = Spawn(*cars.players[0], {0.f, 0.5f, 1.f}).GetComponent<Movements>();
  }
  void TearDown() override {
    // A refused press sets the global time scale to 0. Resetting it here covers a test that stops
    // early on a failed ASSERT before it restores the scale itself.
    engine::Time::SetTimeScale(1.f);
    VehicleScene::TearDown();
  }
  static GameObject& Hidden(const std::string& name) {
    GameObject& object = engine::CreateGameObject(name);
    object.SetActive(false);
    return object;
  }
  static engine::ParticleSystem& Effect(const std::string& name) {
    return engine::CreateGameObject(name).AddComponent<engine::ParticleSystem>();
  }

  InGameUI* ui = nullptr;
  PlayerParticles* flames = nullptr;
  Movements* car = nullptr;
};

TEST_F(NitroTest, ANitroAddsEightToTheSpeedForFourSecondsWithItsEffects) {
  ASSERT_NE(car->nitroEffect, nullptr);
  StartRace(*car);
  PlayerPref::SetNitroAvailable(2);
  // Read before the boost, so the checks below compare against the car's own speed and not a fixed
  // number.
  const float base = car->speed;
  car->ActivateNitro();
  EXPECT_EQ(PlayerPref::NitroAvailable(), 1);
  EXPECT_EQ(ui->nitroAvailableText->text, "1");
  EXPECT_TRUE(car->isNitroActive);
  EXPECT_FLOAT_EQ(car->speed, base + 8.f);
  EXPECT_TRUE(car->nitroEffect->isPlaying());
  EXPECT_TRUE(flames->blueNitroLeft->isPlaying());
  EXPECT_FALSE(flames->yellowNitroLeft->isPlaying());
  EXPECT_TRUE(ui->vintageScreen->activeSelf());

  // The two runs bracket the four seconds: at 3.9 the boost must still hold, at 3.9 + 0.2 = 4.1 it
  // must be gone.
  RunSeconds(3.9f);
  EXPECT_TRUE(car->isNitroActive);
  EXPECT_FLOAT_EQ(car->speed, base + 8.f);
  RunSeconds(0.2f);
  EXPECT_FALSE(car->isNitroActive);
  EXPECT_FLOAT_EQ(car->speed, base);
  EXPECT_FALSE(car->nitroEffect->isPlaying());
  EXPECT_TRUE(flames->yellowNitroLeft->isPlaying());
  EXPECT_FALSE(flames->blueNitroLeft->isPlaying());
  EXPECT_FALSE(ui->vintageScreen->activeSelf());
}

TEST_F(NitroTest, APressWithoutChargesOrDuringANitroPausesAndShowsThePanelInstead) {
  StartRace(*car);
  const float base = car->speed;
  struct Case {
    const char* name;
    int charges;
    bool duringNitro;
    int chargesAfter;
  };
  // In the second case the first ActivateNitro spends one of the 3 charges and the refused press
  // spends none, which leaves 2. In the first case there is nothing to spend and the count stays
  // at 0 instead of going negative.
  for (const Case& c : std::vector<Case>{{"no charge", 0, false, 0}, {"during a nitro", 3, true, 2}}) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(1.f);
    ui->NitroPanel->SetActive(false);
    PlayerPref::SetNitroAvailable(c.charges);
    if (c.duringNitro) car->ActivateNitro();
    ASSERT_FALSE(ui->NitroPanel->activeSelf());
    car->ActivateNitro();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(ui->NitroPanel->activeSelf());
    EXPECT_EQ(PlayerPref::NitroAvailable(), c.chargesAfter);
    // During a nitro the speed stays at base + 8; a boost that stacked would read base + 16.
    EXPECT_FLOAT_EQ(car->speed, c.duringNitro ? base + 8.f : base);
    // The panel's close restores the time scale; the running nitro is not extended by the press.
    engine::Time::SetTimeScale(1.f);
    RunSeconds(4.1f);
    EXPECT_FALSE(car->isNitroActive);
    EXPECT_FLOAT_EQ(car->speed, base);
  }
}

// The log capture is a member, so it is listening before SetUp runs. Stunts() therefore gives a
// running total for the whole test, and the tests compare it with 1, then 2, rather than with the
// change since the last swipe.
class StuntTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    FlatSlide(100);
    car = Spawn(*cars.players[0], {0.f, 0.5f, 1.f}).GetComponent<Movements>();
    // A stunt ejects the car only when this delay has run out, so zero lets ejection happen from
    // the start. A test about the delay has to set it again itself.
    car->userFlightDelay = 0.f;
    engine.Frame();
  }
  // `frames` touched frames, each moving the offset `move` units sideways.
  void Swipe(int frames, float move) {
    for (int i = 0; i < frames; ++i) car->CheckForFastMovement({move, 0.f, 0.f});
  }
  int Stunts() const {
    int count = 0;
    for (const std::string& line : log.lines()) count += line == "Fast movement stunt triggered!";
    return count;
  }

  Movements* car = nullptr;
  engine::LogCapture log{engine::LogCapture::Channel::Game};
};

TEST_F(StuntTest, AverageSpeedIsTheBufferSumOverTheSamplesPerPhysicsStep) {
  // 10 samples of 0.25 units in 0.02 s steps: 12.5 units per second; opposite moves cancel out.
  Swipe(10, 0.25f);
  EXPECT_FLOAT_EQ(car->CalculateAverageSpeed(), 12.5f);
  // Five opposite samples replace half of the ten held: 5 * 0.25 - 5 * 0.25 = 0.
  Swipe(5, -0.25f);
  EXPECT_FLOAT_EQ(car->CalculateAverageSpeed(), 0.f);
}

TEST_F(StuntTest, BeforeTenSamplesOnlyTheEdgeRuleFiresAndItIgnoresTheCooldown) {
  car->lateralDeviation = {0.5f, 0.f, 0.f};
  // Eight samples plus the one below make nine, so the buffer is still short of ten when the edge
  // rule is tried.
  Swipe(8, 1.f);  // far faster than the trigger speed
  EXPECT_EQ(Stunts(), 0);

  car->lateralDeviation = {0.8f, 0.f, 0.f};  // 2 - 1.2 from the edge
  car->timeSinceLastStunt = 0.f;
  Swipe(1, 0.f);
  EXPECT_EQ(Stunts(), 1);
  EXPECT_TRUE(log.Contains("perform stunt based on edge"));
  EXPECT_FALSE(car->bufferFull);
  EXPECT_EQ(car->currentMovementIndex, 0);
  EXPECT_EQ(car->timeSinceLastStunt, 0.f);  // the stunt clock does not run before the buffer is full
}

TEST_F(StuntTest, AFullBufferFiresOnSpeedOnlyAfterTheCooldownAndOnTheEdgeAlways) {
  car->lateralDeviation = {0.1f, 0.f, 0.f};
  // Ten samples of 0.25 average 12.5 units per second, above the trigger speed of 10, and an
  // offset of 0.1 is far from the edge. Only the cooldown can hold the stunt back here.
  Swipe(10, 0.25f);
  ASSERT_TRUE(car->bufferFull);
  EXPECT_EQ(Stunts(), 0) << "the cooldown has not run yet";

  car->timeSinceLastStunt = 1.f;
  Swipe(1, 0.25f);
  EXPECT_EQ(Stunts(), 1);
  EXPECT_EQ(car->currentMovementIndex, 0);

  Swipe(1, 0.25f);
  EXPECT_EQ(Stunts(), 1) << "within the cooldown";

  // The offset lies along negative z, so this passes only if the edge rule uses the size of the
  // offset and not its sign or its x part. The swipe adds no movement, and the cooldown has only
  // just restarted.
  car->lateralDeviation = {0.f, 0.f, -0.9f};
  Swipe(1, 0.f);
  EXPECT_EQ(Stunts(), 2);
  EXPECT_TRUE(log.Contains("perform stunt based on edge speed else"));
  // The unscaled frame time is added after each full-buffer check.
  EXPECT_FLOAT_EQ(car->timeSinceLastStunt, engine::Time::unscaledDeltaTime());
}

TEST_F(StuntTest, AStuntEjectsOnlyOnceTheFlightDelayHasRunOut) {
  car->userFlightDelay = 1.f;
  // The stunt is logged even while the delay holds the ejection back, so a logged stunt alone does
  // not mean that the car left the path.
  car->PerformStunt();
  EXPECT_EQ(Stunts(), 1);
  EXPECT_FALSE(log.Contains("Off Path lateralEjection"));
  EXPECT_FALSE(car->CarStartedFlying());

  car->userFlightDelay = 0.f;
  car->PerformStunt();
  EXPECT_TRUE(log.Contains("Off Path lateralEjection"));
  EXPECT_TRUE(car->CarStartedFlying());
}

TEST_F(StuntTest, TheTutorialScalesTheTriggerSpeedByTheTimeScaleAndRestoresIt) {
  // The time scale has to be set before the call, because the trigger speed is derived from it: 10
  // * 0.5 = 5.
  engine::Time::SetTimeScale(0.5f);
  car->LateralMovementsOnTutorial(true);
  EXPECT_FLOAT_EQ(car->stuntTriggerSpeed, 5.f);
  engine::Time::SetTimeScale(1.f);
  car->LateralMovementsOnTutorial(false);
  EXPECT_FLOAT_EQ(car->stuntTriggerSpeed, 10.f);
}

}  // namespace
}  // namespace game::vehicle_test
