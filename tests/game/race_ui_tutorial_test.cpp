/*
 * Drives the in-race tutorial from a car entering a trigger volume to the last prompt
 * disappearing. A TutorialHelper trigger starts the GameTutorialScript, which shows a prompt and,
 * for flight, halves the time scale; reports sent through Player::onGameTutorial then complete it
 * and store a key so it is not taught again. Preferences, time scale and that event are static, so
 * the fixture resets the first two and listener checks compare counts relatively. A separate test
 * builds the real prompt hierarchy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "game/common/game_layers.h"
#include "game/race_ui/game_tutorial_script.h"
#include "game/race_ui/tutorial_helper.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"
#include "scenes/tutorial_prompts.h"

namespace game {
namespace {

using engine::GameObject;

// Matches a frame step of 0.02 s, so RunSeconds(0.5f) runs 25 frames.
constexpr int kFramesPerSecond = 50;

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::NameLayers();
    engine::PlayerPrefs::DeleteAll();
    engine::Scene& scene = engine.scenes().active();
    GameObject& root = scene.CreateGameObject("GameTutorial");
    scene.BeginBuild();
    script = &root.AddComponent<GameTutorialScript>();
    // The two swipe prompts start visible so that a test can see the script hide them; the other
    // two start hidden.
    script->swipeToNavitage = Prompt("SwipeToNavigate", root, true);
    script->swipeToFlight = Prompt("SwipeToFly", root, true);
    script->eventSender = Prompt("EventSender", root, false);
    script->returnBackOnTrack = Prompt("BackOnTrack", root, false);
    scene.EndBuild();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    // A test may end in slow motion, and the static scale would carry over into the next one.
    engine::Time::SetTimeScale(1.f);
  }

  GameObject& Prompt(const char* name, GameObject& root, bool active) {
    GameObject& prompt = engine.scenes().active().CreateGameObject(name, &root.transform());
    prompt.SetActive(active);
    return prompt;
  }
  // Reads the object's own flag, whatever the state of its parents.
  static bool Shown(const engine::Ref<GameObject>& object) { return object.get()->activeSelf(); }

  // A trigger volume of `type` on the slide at the origin, facing +z.
  TutorialHelper& Trigger(TutorialType type, float z = 0.f) {
    GameObject& spot = engine.scenes().active().CreateGameObject("Spot");
    spot.transform().SetPosition({0.f, 0.f, z});
    return TutorialHelper::AddTo(spot, type);
  }
  // A body tagged `tag` sliding along +z through the origin at 10 units per second.
  GameObject& Car(const std::string& tag = std::string(GameTags::Player)) {
    GameObject& car = engine.scenes().active().CreateGameObject("Car");
    car.SetTag(tag);
    car.SetLayer(GameLayers::Car);
    car.transform().SetPosition({0.f, 0.5f, -3.f});
    car.AddComponent<engine::BoxCollider>().SetSize({1.f, 0.6f, 2.f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    // Without gravity the body keeps its height and speed with no floor beneath it. From z = -3
    // its centre reaches the origin after 0.3 s at normal time scale.
    body.SetUseGravity(false);
    body.SetVelocity({0.f, 0.f, 10.f});
    return car;
  }
  // Counts frames, not game time. Rounding keeps a product that lands just under a whole number
  // from losing a frame.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }
  // Game seconds, whatever the time scale.
  void RunGameSeconds(float seconds) {
    const float end = engine::Time::time() + seconds;
    // The small tolerance stops accumulated float error from costing an extra frame when the clock
    // lands just short of the end.
    engine.RunUntil([end] { return engine::Time::time() >= end - 1e-4f; }, 100000);
  }
  // Raises the event directly, so a test can feed exact steering and wing states without a Player.
  static void Report(float steering, bool wingsOn) { Player::onGameTutorial.Invoke(steering, wingsOn); }

  engine::Engine engine;
  GameTutorialScript* script = nullptr;
};

TEST_F(TutorialTest, CreationHidesBothPrompts) {
  EXPECT_FALSE(Shown(script->swipeToNavitage));
  EXPECT_FALSE(Shown(script->swipeToFlight));
}

TEST_F(TutorialTest, FirstFlightRunsInSlowMotionUntilTheCarIsOnItsWings) {
  TutorialHelper& trigger = Trigger(TutorialType::SwipeToFlight);
  Car();
  RunSeconds(0.5f);
  ASSERT_TRUE(script->isStarted);
  EXPECT_EQ(script->tutorialStarted, TutorialType::SwipeToFlight);
  EXPECT_TRUE(Shown(script->swipeToFlight));
  EXPECT_FALSE(Shown(script->swipeToNavitage));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_TRUE(trigger.setResetDeviation);

  // Strong steering alone does not finish the flight tutorial; slow motion stays until a report
  // says the wings are on.
  Report(0.9f, false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(Shown(script->eventSender));
  EXPECT_FALSE(script->isCompleted);

  Report(1.f, true);
  EXPECT_TRUE(script->isCompleted);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("hasKeySwipeToFlight"), 1);
  // Game time since completion adds up over the steps: the flight prompt is up at 0.4 s and gone
  // by 0.6 s, the return prompt is up at 1.1 s and at 3.9 s, and gone by 4.2 s.
  RunGameSeconds(0.4f);
  EXPECT_TRUE(Shown(script->swipeToFlight));
  EXPECT_FALSE(Shown(script->returnBackOnTrack));
  RunGameSeconds(0.2f);
  EXPECT_FALSE(Shown(script->swipeToFlight));
  RunGameSeconds(0.5f);
  EXPECT_TRUE(Shown(script->returnBackOnTrack));
  RunGameSeconds(2.8f);
  EXPECT_TRUE(Shown(script->returnBackOnTrack));
  RunGameSeconds(0.3f);
  EXPECT_FALSE(Shown(script->returnBackOnTrack));
}

TEST_F(TutorialTest, PlayedTutorialShowsNoPromptAndNoSlowMotion) {
  for (TutorialType type : {TutorialType::SwipeToFlight, TutorialType::SwipeToNavitage}) {
    engine::PlayerPrefs::SetInt("hasKeySwipeToFlight", 1);
    engine::PlayerPrefs::SetInt("hasKeySwipeToNavitage", 1);
    // Cleared by hand so the second pass also begins with a script that has not started.
    script->isStarted = false;
    script->StartStartTutorial(type);
    EXPECT_TRUE(script->isStarted);
    // A tutorial already played still counts as started and shows the event sender, but skips the
    // prompt and the slowdown.
    EXPECT_TRUE(Shown(script->eventSender));
    EXPECT_FALSE(Shown(script->swipeToFlight));
    EXPECT_FALSE(Shown(script->swipeToNavitage));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
}

TEST_F(TutorialTest, NavigateCompletesOnAnySteeringBeyondTheNoise) {
  struct Case {
    float steering;
    bool completes;
  };
  // The limit is 0.01 in either direction and is itself excluded: 0.01 and -0.01 are noise, while
  // 0.0101 completes.
  for (const Case& c :
       {Case{0.f, false}, Case{0.01f, false}, Case{-0.01f, false}, Case{0.0101f, true}, Case{-0.5f, true}}) {
    // Without this, the pass after a completed one would find the stored key and show no prompt.
    engine::PlayerPrefs::DeleteAll();
    script->isStarted = false;
    script->isCompleted = false;
    // Completion unsubscribes the script, so it is switched off and on to listen again; otherwise
    // the -0.5 case, which follows a completed one, would go unheard.
    script->gameObject().SetActive(false);
    script->gameObject().SetActive(true);
    script->StartStartTutorial(TutorialType::SwipeToNavitage);
    ASSERT_TRUE(Shown(script->swipeToNavitage));
    Report(c.steering, false);
    EXPECT_EQ(script->isCompleted, c.completes) << c.steering;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hasKeySwipeToNavitage"), c.completes ? 1 : 0) << c.steering;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  }
}

TEST_F(TutorialTest, CompletedTutorialStopsListening) {
  const int before = Player::onGameTutorial.listenerCount();
  script->StartStartTutorial(TutorialType::SwipeToNavitage);
  Report(0.5f, false);
  EXPECT_EQ(Player::onGameTutorial.listenerCount(), before - 1);
  // Hiding the object after completion must not remove a second listener, so the count stays at
  // one less.
  script->gameObject().SetActive(false);
  EXPECT_EQ(Player::onGameTutorial.listenerCount(), before - 1);
}

TEST_F(TutorialTest, GhostedPlayerCarHandsItsControllerToTheScript) {
  Trigger(TutorialType::SwipeToFlight);
  GameObject& car = Car();
  auto& movements = car.AddComponent<Movements>();
  // Car() put the object on the Car layer, so adding Movements has moved it to Trigger. The volume
  // must notice cars on that layer too.
  ASSERT_EQ(car.layer(), GameLayers::Trigger);
  RunSeconds(0.5f);
  EXPECT_EQ(script->playerMovementScript.get(), &movements);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(TutorialTest, SecondTriggerInTheSameRunDoesNothing) {
  Trigger(TutorialType::SwipeToNavitage, 0.f);
  TutorialHelper& flight = Trigger(TutorialType::SwipeToFlight, 6.f);
  Car();
  // At 10 units per second the car travels 12 units, from z = -3 to 9, and so passes both
  // triggers.
  RunSeconds(1.2f);
  // The second trigger switches itself off, which proves the car reached it even though the
  // running tutorial did not change.
  EXPECT_FALSE(flight.enabled());
  EXPECT_EQ(script->tutorialStarted, TutorialType::SwipeToNavitage);
  EXPECT_FALSE(Shown(script->swipeToFlight));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(TutorialTest, OnlyThePlayersCarStartsATutorialAndAScriptlessTriggerJustSwitchesOff) {
  TutorialHelper& trigger = Trigger(TutorialType::SwipeToFlight);
  Car(std::string(GameTags::AICar));
  RunSeconds(0.6f);
  EXPECT_TRUE(trigger.enabled());
  EXPECT_FALSE(script->isStarted);

  // With no script to call, the trigger must still switch itself off without failing.
  trigger.gameTutorialScript = nullptr;
  GameObject& player = Car();
  // Now 1 unit wide around x = 3, the car covers 2.5 to 3.5 and still sets off the trigger away
  // from the centre line.
  player.transform().SetPosition({3.f, 0.5f, -3.f});
  RunSeconds(0.6f);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_FALSE(script->isStarted);
}

TEST_F(TutorialTest, TriggerVolumeSpansTheSlideAndFindsTheScript) {
  TutorialHelper& trigger = Trigger(TutorialType::SwipeToNavitage);
  // Trigger() never assigns the script, so AddTo must have found it.
  EXPECT_EQ(trigger.gameTutorialScript.get(), script);
  // Cars can be on either layer, so neither pair may be ignored by physics.
  for (int carLayer : {GameLayers::Car, GameLayers::Trigger}) {
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(trigger.gameObject().layer(), carLayer)) << carLayer;
  }
  auto* volume = trigger.GetComponent<engine::BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger());
  EXPECT_GE(volume->bounds().size().x, 6.f);
}

TEST(TutorialPromptsTest, BuiltPromptsStartHiddenAndTheFlightPromptShowsOnStart) {
  engine::Engine engine;
  // A leftover key would count the flight tutorial as played and keep its prompt hidden.
  engine::PlayerPrefs::DeleteAll();
  engine::Scene& scene = engine.scenes().active();
  scene.BeginBuild();
  GameObject& canvas = scene.CreateGameObject("Canvas");
  GameTutorialScript& script = scenes::BuildTutorialPrompts(scene, canvas.transform());
  scene.EndBuild();
  // Looping over addresses inspects the script's own references, so an unwired one fails by itself
  // before it is dereferenced.
  for (const auto* widget :
       {&script.swipeToNavitage, &script.swipeToFlight, &script.eventSender, &script.returnBackOnTrack}) {
    ASSERT_TRUE(*widget);
    EXPECT_FALSE(widget->get()->activeSelf()) << widget->get()->name();
  }
  script.StartStartTutorial(TutorialType::SwipeToFlight);
  // Stronger than the widget's own flag: the parents built around it must be active as well.
  EXPECT_TRUE(script.swipeToFlight.get()->activeInHierarchy());
  EXPECT_FALSE(script.swipeToNavitage.get()->activeSelf());
  // Starting the flight tutorial slowed the static clock, and this test has no fixture to restore
  // it.
  engine::Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace game
