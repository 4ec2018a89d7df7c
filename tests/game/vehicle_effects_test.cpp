// A car's looks and sounds: drift intensity and skid strips, wheel spin, the car and effect sounds, the
// scene-wide effect manager and the wheel add-on.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/particle_manager.h"
#include "game/vehicle/wheels_manager.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

// Exercises a car's looks and sounds by putting it into a chosen state, calling one of its methods
// and reading back marks, wheel angles, clips and flags. Sounds are judged by clip name: a
// recording backend replaces the engine's audio before any car is spawned, and its list of played
// sounds is the evidence. Skid checks share the car's last mark indices and the scene's mark
// renderer, so there each step depends on the one before. The sound switch and the garage
// selection live outside the car and are set before the spawn.
Clip MakeClip(const std::string& name) { return std::make_shared<engine::AudioClip>(name, 0.5f); }

class EffectsTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    auto recorder = std::make_unique<engine::NullAudioBackend>();
    // The pointer has to be taken before the move below, because the unique_ptr is empty
    // afterwards.
    audio = recorder.get();
    engine.audio().SetBackend(std::move(recorder));
  }
  // Lays a fresh 50 long slide on every call, then runs one frame so that the car's start-up is
  // done before the test touches it. Anything the car looks up in the scene has to exist before
  // this call.
  Movements& PlayerCar() {
    FlatSlide(50);
    Movements& car = *Spawn(*cars.players[0], {0.f, 0.5f, 5.f}).GetComponent<Movements>();
    engine.Frame();
    return car;
  }
  // Returns the whole history since SetUp, oldest first. A test that wants only its own sounds has
  // to remember the count from before.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const engine::PlayedSound& sound : audio->played()) clips.push_back(sound.clip);
    return clips;
  }

  // Not owned: the engine holds the backend after SetUp.
  engine::NullAudioBackend* audio = nullptr;
};

// Only motion in the ground plane counts. {3, 0, 3} has to give 0.5, not the 0.707 of sideways
// speed over total speed, and the 2 units upward in {-5, 2, 0} do not lower its result below 1.
// Standing still has to give 0 and not the result of dividing zero by zero.
TEST_F(EffectsTest, DriftIntensityIsTheSidewaysShareOfTheCarsOwnVelocity) {
  Movements& car = PlayerCar();
  struct Case {
    Vector3 velocity;
    float intensity;
  };
  for (const Case& c : std::vector<Case>{{{0.f, 0.f, 8.f}, 0.f},
                                         {{3.f, 0.f, 3.f}, 0.5f},
                                         {{-3.f, 0.f, -3.f}, 0.5f},
                                         {{-5.f, 2.f, 0.f}, 1.f},
                                         {{0.f, 0.f, 0.f}, 0.f}}) {
    // No frame runs between setting the velocity and reading the intensity, so physics cannot
    // alter the input.
    car.carRigidbody->SetVelocity(c.velocity);
    EXPECT_NEAR(car.CalculateDriftIntensity(), c.intensity, 1e-6f) << c.velocity.x << ' ' << c.velocity.z;
  }
}

TEST_F(EffectsTest, SkidStripsOpenWhileDriftingOnTheGroundAndCloseOnTheFirstStepWithout) {
  // Created before the car, which picks the renderer up while it is spawned or in its first frame.
  // The assertion below confirms the link.
  auto& marks = engine::CreateGameObject("SkidMarks").AddComponent<engine::SkidMarks>();
  Movements& car = PlayerCar();
  ASSERT_EQ(car.skidmarksManager.get(), &marks);
  RunSeconds(1.f);  // settled on the slide
  ASSERT_TRUE(car.IsCarOnGround(car.groundCheckDistance));
  engine::GameObject& skidSound = *car.carSounds->skidMardAudioSource;
  std::vector<engine::SkidMarks::Vertex> geometry;
  // Counts what is joined at this moment: the buffer is emptied first, and every six vertices are
  // one quad between two successive marks of a strip.
  const auto joinedPairs = [&] {
    geometry.clear();
    marks.BuildGeometry(engine::Time::timeAsDouble(), geometry);
    return geometry.size() / 6;
  };
  // Moves the car by hand and asks for marks directly, with no frame in between. The settled
  // height is kept so that the car still counts as grounded, and each new z puts the marks at a
  // fresh place.
  const auto step = [&](const Vector3& velocity, float z) {
    car.carRigidbody->SetVelocity(velocity);
    car.transform().SetPosition({0.f, car.transform().position().y, z});
    car.ShowSkidMark(true);
  };
  // By the ratio tested above, sliding has an intensity of 0.5 and straight one of 0.
  const Vector3 sliding{2.f, 0.f, 2.f};
  const Vector3 straight{0.f, 0.f, 5.f};

  step(sliding, 5.f);
  // An index of 0 or more means that a strip is open on that side. One mark alone gives no
  // geometry yet; the second step supplies the first pair.
  EXPECT_GE(car.lastSkidLeft, 0);
  EXPECT_GE(car.lastSkidRight, 0);
  EXPECT_TRUE(skidSound.activeSelf());
  step(sliding, 5.5f);
  EXPECT_EQ(joinedPairs(), 2u) << "one joined pair on each side";

  // A single step without drift resets both sides to -1 and silences the skid, with no fade-out
  // steps.
  step(straight, 6.f);
  EXPECT_EQ(car.lastSkidLeft, -1);
  EXPECT_EQ(car.lastSkidRight, -1);
  EXPECT_FALSE(skidSound.activeSelf());

  // A new strip: its first marks join nothing before them.
  step(sliding, 6.5f);
  EXPECT_EQ(joinedPairs(), 2u);
  step(sliding, 7.f);
  // Two pairs of the first strip plus two of the second. Had the strips been joined across the
  // gap, the count would already have been 4 one step earlier.
  EXPECT_EQ(joinedPairs(), 4u);

  // In flight the player's car leaves the skid sound as it was.
  car.onPath = false;
  step(straight, 7.5f);
  EXPECT_EQ(car.lastSkidLeft, -1);
  // The sliding step before had switched the sound on. On the path, the same straight velocity
  // switched it off at z = 6.
  EXPECT_TRUE(skidSound.activeSelf());
}

// The car is settled and drifting at 0.5, as in the test above, so the absent renderer is what
// keeps the marks away.
TEST_F(EffectsTest, WithoutARendererNoMarksAreDrawnAndTheSkidSoundIsOff) {
  Movements& car = PlayerCar();
  RunSeconds(1.f);
  // Switched on by hand, so that the check at the end sees the call turn it off and not a sound
  // that was never on.
  car.carSounds->skidMardAudioSource->SetActive(true);
  car.carRigidbody->SetVelocity({2.f, 0.f, 2.f});
  car.ShowSkidMark(true);
  EXPECT_EQ(car.lastSkidLeft, -1);
  EXPECT_FALSE(car.carSounds->skidMardAudioSource->activeSelf());
}

TEST_F(EffectsTest, ComputerCarsSkidFreelyOnlyWhenNoneIsNearThePlayer) {
  auto& ui = engine::CreateGameObject("Race").AddComponent<InGameUI>();
  FlatSlide(100);
  Movements& player = *Spawn(*cars.players[0], {0.f, 0.5f, 5.f}).GetComponent<Movements>();
  Movements& ai = *Spawn(*cars.ai[0], {0.f, 0.5f, 40.f}).GetComponent<Movements>();
  engine.Frame();
  ui.playerMovements = &player;
  ui.leaderboard.resize(2);
  ui.leaderboard[0].movement = &player;
  ui.leaderboard[1].movement = &ai;
  player.totalPathLength = ai.totalPathLength = 100.f;
  player.currentPathPosition = 5.f;
  ai.currentPathPosition = 40.f;
  EXPECT_FALSE(ai.CanSkid()) << "35 units apart";
  // No frame has run since the path positions were set, so CanSkid itself fills in the distances
  // left to the finish: 100 - 5 = 95 and 100 - 40 = 60.
  EXPECT_FLOAT_EQ(ui.leaderboard[0].distance, 95.f);
  EXPECT_FLOAT_EQ(ui.leaderboard[1].distance, 60.f);
  // Only the transform moves, to about 25 units from the player, while the path position stays at
  // 40. The changed answer therefore comes from the distance in the world, not along the path.
  ai.transform().SetPosition({0.f, 0.5f, 30.f});
  EXPECT_TRUE(ai.CanSkid());
  // With no player to measure from, the answer has to be false even for a car that was just
  // allowed to skid.
  ui.playerMovements = nullptr;
  EXPECT_FALSE(ai.CanSkid());
}

// The wheels share one running angle, advanced before each wheel is set. They therefore show 2, 4,
// 6 and 8 degrees after one call, and the field is left at 8.
TEST_F(EffectsTest, EachWheelModelIsOneSpinIncrementAheadOfThePreviousOne) {
  Movements& car = PlayerCar();
  std::vector<engine::GameObject*> wheels;
  for (int i = 0; i < 4; ++i) wheels.push_back(&engine::CreateGameObject("Wheel" + std::to_string(i)));
  car.wheelModels = wheels;
  car.speed = 10.f;
  car.speedMultiplier = 0.5f;
  car.Wheels();
  // 0.02 s x 10 x 0.5 x 20 = 2 degrees a wheel.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(wheels[i]->transform().localEulerAngles().x, 2.f * static_cast<float>(i + 1), 1e-3f) << i;
  }
  EXPECT_FLOAT_EQ(car.wheelRotation, 8.f);
}

TEST_F(EffectsTest, CarSoundsPlayOnTheirChannelsAndNothingWithTheSoundSwitchOff) {
  for (const int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    // Stored before the car exists, so that its start-up sees this value.
    PlayerPref::SetSound(sound);
    Movements& car = PlayerCar();
    CarSounds& sounds = *car.carSounds;
    sounds.carRace = MakeClip("carRace");
    sounds.carFly = MakeClip("carFly");
    sounds.carLand = MakeClip("carLand");
    sounds.carOffPath = MakeClip("carOffPath");
    sounds.carObstacleHit = MakeClip("carObstacleHit");
    sounds.carHit = MakeClip("carHit");
    engine.Frame();
    EXPECT_EQ(sounds.audioSource->enabled(), sound > 0);
    // The backend keeps the sounds of the earlier round and of the start-up, so only entries from
    // this index on belong to the calls below.
    const size_t before = audio->played().size();
    sounds.PlayCarRaceSound();
    sounds.CarFlySound();
    sounds.CarLandSound();
    sounds.CarOffPathSound();
    sounds.ObstacleHit();
    sounds.CarHit();
    const std::vector<std::string> played = Played();
    const std::vector<std::string> heard(played.begin() + static_cast<long>(before), played.end());
    if (sound > 0) {
      EXPECT_EQ(heard,
                (std::vector<std::string>{"carRace", "carFly", "carLand", "carOffPath", "carObstacleHit", "carHit"}));
      // The race and fly clips share this source and the later one stays as its clip. The four
      // after it are heard without replacing it.
      EXPECT_EQ(sounds.audioSource->clip()->name(), "carFly") << "the engine channel restarts with each clip";
    } else {
      EXPECT_TRUE(heard.empty());
    }
    // The next round spawns its car at the same spot, so this one has to be gone first.
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// ResetLayers is a delayed call: pending right after the engine sound starts, and done by 0.6 s.
TEST_F(EffectsTest, TheEngineSoundMakesTheCarSolidHalfASecondLater) {
  Movements& car = PlayerCar();
  car.carSounds->carRace = MakeClip("carRace");
  car.PlayEngineSound();
  EXPECT_EQ(Played().back(), "carRace");
  EXPECT_TRUE(car.IsInvoking("ResetLayers"));
  RunSeconds(0.6f);
  EXPECT_FALSE(car.IsInvoking("ResetLayers"));

  engine::LogCapture log(engine::LogCapture::Channel::Game);
  // Without a sounds component the call logs and leaves before scheduling ResetLayers.
  car.carSounds = nullptr;
  car.PlayEngineSound();
  EXPECT_TRUE(log.Contains("carsounds not found"));
  EXPECT_FALSE(car.IsInvoking("ResetLayers"));
}

// The start tap starts every car's engine loop, the computer cars' as well as the player's.
TEST_F(EffectsTest, EveryCarsEngineStartsWithTheRace) {
  FlatSlide(50);
  std::vector<Movements*> field;
  for (const engine::Template* car : {cars.players[0].get(), cars.ai[0].get(), cars.ai[1].get()}) {
    // The size is read before the push, so the cars stand at x = 0, 2 and 4.
    field.push_back(Spawn(*car, {2.f * static_cast<float>(field.size()), 0.5f, 5.f}).GetComponent<Movements>());
    field.back()->carSounds->carRace = MakeClip("carRace");
  }
  StartRace(*field.front());
  for (const Movements* car : field) {
    SCOPED_TRACE(car->name());
    // Compares the clip objects, since all three clips carry the same name: each car has to play
    // its own.
    EXPECT_EQ(car->carSounds->audioSource->clip().get(), car->carSounds->carRace.get());
    EXPECT_TRUE(car->carSounds->audioSource->isPlaying());
    EXPECT_TRUE(car->carSounds->audioSource->loop());
  }
}

TEST_F(EffectsTest, ASecondParticleManagerRemovesItselfAndTheFirstKeepsWorking) {
  engine::GameObject& first = engine::CreateGameObject("Effects");
  auto& manager = first.AddComponent<ParticleManager>();
  auto& spark = engine::CreateGameObject("Spark").AddComponent<engine::ParticleSystem>();
  // The empty slot has to be stepped over when the sparks are played.
  manager.endPointSparks = {&spark, nullptr};
  engine::GameObject& second = engine::CreateGameObject("MoreEffects");
  second.AddComponent<ParticleManager>();
  // A handle that turns false once the object is destroyed, where the plain reference would
  // dangle.
  const engine::Ref<engine::GameObject> secondLeft(second);
  engine.Frame();
  EXPECT_FALSE(secondLeft) << "the second manager's object is still there";
  EXPECT_EQ(ParticleManager::Instance, &manager);
  ParticleManager::Instance->PlaySpark();
  EXPECT_TRUE(spark.isPlaying());
}

// The wind lines hang from the camera and the sparks from the finish: the manager holds them by handle,
// so once their owner is gone it skips them and plays the rest.
TEST_F(EffectsTest, TheParticleManagerSkipsEffectsWhoseOwnerWasDestroyed) {
  auto& manager = engine::CreateGameObject("Effects").AddComponent<ParticleManager>();
  engine::GameObject& camera = engine::CreateGameObject("Camera");
  // A child of the camera, so destroying the camera takes it along.
  auto& wind = engine::CreateGameObject("Wind", &camera.transform()).AddComponent<engine::ParticleSystem>();
  auto& spark = engine::CreateGameObject("Spark").AddComponent<engine::ParticleSystem>();
  manager.windlinesNormalParticles = &wind;
  // The dead entry comes first, so the spark plays only if the loop carries on past it.
  manager.endPointSparks = {&wind, &spark};
  engine::Destroy(camera);
  engine.Frame();
  EXPECT_FALSE(manager.windlinesNormalParticles);
  manager.PlayParticle(manager.windlinesNormalParticles);
  manager.StopParticle(manager.windlinesNormalParticles);
  manager.PlaySpark();
  EXPECT_TRUE(spark.isPlaying());
}

TEST_F(EffectsTest, TheFittedWheelSetIsShownAndHandedToTheDriveController) {
  // The selection is made before the spawn and names a set other than the first, so showing the
  // first by default would fail.
  GarageManager::Instance().SelectCar("CarType2");
  GarageManager::Instance().SelectPurchasedAddon("CarType2", "wheel_type3", "Wheels");
  FlatSlide(50);
  engine::GameObject& car = Spawn(*cars.players[1], {0.f, 0.5f, 5.f});
  auto& manager = *car.GetComponent<WheelsManager>();
  for (const char* id : {"wheel_type1", "wheel_type3"}) {
    WheelsManager::Wheels set{id, &engine::CreateGameObject(std::string(id) + "Set"), {}};
    for (auto& wheel : set.wheels) wheel = &engine::CreateGameObject(std::string(id) + "Wheel");
    // Both sets are added before the first frame, in which the manager picks the fitted one and
    // hides the other.
    manager.wheels.push_back(set);
  }
  engine.Frame();
  EXPECT_FALSE(manager.wheels[0].wheelsParent->activeSelf());
  EXPECT_TRUE(manager.wheels[1].wheelsParent->activeSelf());
  EXPECT_EQ(manager.carController, car.GetComponent<CarController>());
  EXPECT_EQ(manager.carController->m_WheelMeshes, manager.wheels[1].wheels);
}

}  // namespace
}  // namespace game::vehicle_test
