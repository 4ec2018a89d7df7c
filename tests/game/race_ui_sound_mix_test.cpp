// The cars' sounds as one mix: loudness by distance to the camera, one budget shared by the cars, a
// duck under panels and silence once the player's race is over.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_sound_mix.h"
#include "game/vehicle/car_sounds.h"

namespace game {
namespace {

// Up to distance 6 the claim is 1, beyond it 6 / distance: 12 gives 0.5 and 60 gives 0.1. At 120
// it drops from about 0.05 straight to 0.
TEST(RaceSoundMixTest, ClaimsFallWithDistanceAndShareOneBudget) {
  struct Case {
    float distance;
    float claim;
  };
  for (const Case& c : std::vector<Case>{
           {0.f, 1.f}, {6.f, 1.f}, {12.f, 0.5f}, {60.f, 0.1f}, {119.f, 6.f / 119.f}, {120.f, 0.f}, {500.f, 0.f}}) {
    EXPECT_FLOAT_EQ(RaceSoundMix::Closeness(c.distance, 6.f, 120.f), c.claim) << c.distance;
  }
  struct Share {
    std::vector<float> claims;
    std::vector<float> shares;
  };
  // Each row is copied because ShareOut changes the claims in place. Claims that add up to 1 or
  // less stay as they are; 1 + 1 + 0 + 2 = 4 is over the budget, so each is divided by 4. An empty
  // list is accepted.
  for (Share c : std::vector<Share>{{{}, {}},
                                    {{0.5f}, {0.5f}},
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}},
                                    {{1.f, 1.f, 0.f, 2.f}, {0.25f, 0.25f, 0.f, 0.5f}}}) {
    RaceSoundMix::ShareOut(c.claims);
    ASSERT_EQ(c.claims.size(), c.shares.size());
    for (size_t i = 0; i < c.shares.size(); ++i) EXPECT_FLOAT_EQ(c.claims[i], c.shares[i]);
  }
}

// A scene with a main camera, one panel known to the mix and a race screen. Cars are added by the
// tests, and the mix has to discover them by itself. The raw pointers refer to objects owned by
// the scene.
class RaceSoundMixScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Scene& scene = engine.scenes().active();
    engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::GameObject& failPanel = scene.CreateGameObject("LevelFail");
    // The panel starts hidden, so the cars are not ducked until a test shows it.
    failPanel.SetActive(false);
    panel = &failPanel;
    mix = &scene.CreateGameObject("RaceSoundMix").AddComponent<RaceSoundMix>();
    mix->panels.emplace_back(panel);
    ui = &scene.CreateGameObject("InGameUI").AddComponent<InGameUI>();
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // A car `distance` ahead of the camera with its engine running.
  CarSounds& Car(float distance) {
    engine::GameObject& car = engine.scenes().active().CreateGameObject("Car");
    car.transform().SetPosition({0.f, 0.f, distance});
    auto& sounds = car.AddComponent<CarSounds>();
    sounds.audioSource = &car.AddComponent<engine::AudioSource>();
    sounds.audioSource->SetLoop(true);
    // Neither source may start by itself; the engine sound begins only with PlayCarRaceSound,
    // which is called after all fields are set.
    sounds.audioSource->SetPlayOnAwake(false);
    sounds.audioSourceEvent = &car.AddComponent<engine::AudioSource>();
    sounds.audioSourceEvent->SetPlayOnAwake(false);
    engine::GameObject& skid = engine.scenes().active().CreateGameObject("SkidSound", &car.transform());
    skid.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    sounds.skidMardAudioSource = &skid;
    sounds.carRace = std::make_shared<const engine::AudioClip>("carRace", 1.f);
    sounds.PlayCarRaceSound();
    return sounds;
  }
  // Enough frames for the mix to find new cars and for a duck to settle.
  void Settle() { engine.RunFrames(40); }
  // Adds up the engine volumes alone, leaving out the event and skid sources.
  float EngineTotal(const std::vector<CarSounds*>& cars) {
    return std::accumulate(cars.begin(), cars.end(), 0.f,
                           [](float sum, CarSounds* car) { return sum + car->audioSource->volume(); });
  }

  engine::Engine engine;
  RaceSoundMix* mix = nullptr;
  InGameUI* ui = nullptr;
  engine::GameObject* panel = nullptr;
};

// A lone car this close gets the full volume on all three sources. With more cars the engines
// together still reach just engineVolume. With the distances 6 and 120 from the test above, the
// claims would be 1, 0.86, 0.75, 0.6, 0.4, 0.15 and 0, about 3.76 in all, leaving the nearest car
// roughly 0.27 of it.
TEST_F(RaceSoundMixScene, AFieldOfCarsIsNoLouderThanOneCarAndTheNearestIsLoudest) {
  CarSounds& alone = Car(5.f);
  Settle();
  EXPECT_FLOAT_EQ(alone.audioSource->volume(), mix->engineVolume);
  EXPECT_FLOAT_EQ(alone.audioSourceEvent->volume(), mix->eventVolume);
  EXPECT_FLOAT_EQ(alone.skidMardAudioSource->GetComponent<engine::AudioSource>()->volume(), mix->skidVolume);

  std::vector<CarSounds*> field{&alone};
  for (float distance : {7.f, 8.f, 10.f, 15.f, 40.f, 300.f}) field.push_back(&Car(distance));
  Settle();
  EXPECT_NEAR(EngineTotal(field), mix->engineVolume, 1e-4f);
  // The cars were added in order of growing distance, so comparing neighbours is enough to show
  // that no farther car is louder.
  for (size_t i = 1; i < field.size(); ++i) {
    EXPECT_LE(field[i]->audioSource->volume(), field[i - 1]->audioSource->volume()) << i;
  }
  EXPECT_EQ(field.back()->audioSource->volume(), 0.f);
}

// The duck multiplies the normal volume by duckLevel and is fully undone when the panel closes.
// The end of the race is different: it stops the engine sound instead of lowering it.
TEST_F(RaceSoundMixScene, CarsDuckUnderAPanelAndStopWithTheRace) {
  CarSounds& car = Car(5.f);
  Settle();
  panel->SetActive(true);
  Settle();
  EXPECT_FLOAT_EQ(car.audioSource->volume(), mix->engineVolume * mix->duckLevel);
  panel->SetActive(false);
  Settle();
  EXPECT_FLOAT_EQ(car.audioSource->volume(), mix->engineVolume);

  // Setting this flag ends the player's race for the mix, and a single frame is enough for it to
  // react.
  ui->invokeLevelFails = true;
  engine.Frame();
  EXPECT_FALSE(car.audioSource->isPlaying());
  // A car that lands after the end starts its engine again, unheard.
  car.PlayCarRaceSound();
  engine.Frame();
  // The sound has been started again, so silence must now come from the volume, which the mix
  // keeps at exactly 0 for the engine and the event source.
  EXPECT_EQ(car.audioSource->volume(), 0.f);
  EXPECT_EQ(car.audioSourceEvent->volume(), 0.f);
}

}  // namespace
}  // namespace game
