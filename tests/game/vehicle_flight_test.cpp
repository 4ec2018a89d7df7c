// Leaving the slide: the ejection jump, the fly timer and its bar, landing back on the slide, the ground
// trigger under each car and the jump kicker.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find_object.h"
#include "engine/ui/image.h"
#include "game/ai/ai_car_controller.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/jump_trigger.h"
#include "game/vehicle/on_ground_trigger.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using engine::InputEvent;
using engine::Vector2;

// Follows a car from the moment it leaves the slide until it lands, crashes or is brought back.
// StartFly throws the car sideways and up in a short jump; then it glides without gravity, wings
// out, until the fly timer ends or the slide is touched. Landing restores the fall speed and hides
// the timer bar. Most tests call StartFly and set the car's fields directly, while the last two
// drive it through scripted touches. The race UI has to be built before a car starts, because the
// car remembers the bar's colour, and the static Moving flag is cleared between cars.
const engine::Color kBarColor{0.f, 0.8f, 0.2f, 1.f};

// The jump places the car once per step while the summed step lengths stay below its duration, so
// its last placement falls one step short of the target.
float LastJumpProgress(float jumpDuration) {
  const float step = engine::Time::fixedDeltaTime();
  float last = 0.f;
  // Adds the steps up one by one, as the jump does, so that rounding falls the same way. A step of
  // 0.02 and a duration of 0.05 give placements at 0, 0.02 and 0.04, and so a progress of 0.8. A
  // duration of zero gives 0.
  for (float elapsed = 0.f; elapsed < jumpDuration; elapsed += step) last = elapsed / jumpDuration;
  return last;
}

class FlightTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    // Long enough that a glide of many seconds does not run out of slide.
    FlatSlide(400);
    GameObject& ui = engine::CreateGameObject("RaceUI");
    race = &ui.AddComponent<InGameUI>();
    GameObject& group = engine::CreateGameObject("TimerProgression", &ui.transform());
    // Starts hidden, so that a visible bar has to come from a take-off.
    group.SetActive(false);
    auto& fill = engine::CreateGameObject("Fill", &group.transform()).AddComponent<engine::Image>();
    // Has to be set before a car starts, since the car keeps this colour as barColor and puts it
    // back on landing.
    fill.color = kBarColor;
    race->timerProgression = &group;
    race->timerProgressionBarFill = &fill;
  }

  Movements& SpawnPlayer() {
    GameObject& object = Spawn(*cars.players[0], {0.f, 0.5f, 0.3f});
    return *object.GetComponent<Movements>();
  }

  // A computer car whose driver stays out of the way, so that only the vehicle controller moves it.
  Movements& SpawnComputer() {
    GameObject& object = Spawn(*cars.ai[0], {0.f, 0.5f, 0.3f});
    object.GetComponent<AICarController>()->SetEnabled(false);
    return *object.GetComponent<Movements>();
  }

  // A failed assertion here leaves only this helper; the calling test carries on with its next
  // line.
  void RunUntilJumped(const Movements& car) {
    ASSERT_TRUE(engine.RunUntil([&car] { return !car.isJumpingOffPath; }, kFramesPerSecond));
  }

  GameObject& bar() const { return *race->timerProgression.get(); }
  engine::Image& fill() const { return *race->timerProgressionBarFill.get(); }

  InGameUI* race = nullptr;
};

// The player is thrown by its lateral offset plus 2 upward, a computer car by 1 sideways and 1
// upward, each multiplied by the force. At the left edge that is -0.8 x 3.5 = -2.8 across and 7
// up. For a computer car only the sign of the deviation matters, and zero counts as right. The
// jump adds no forward motion.
TEST_F(FlightTest, TheJumpThrowsThePlayerAlongItsOffsetAndAComputerCarToItsSteeringSide) {
  const struct {
    const char* name;
    bool computer;
    float deviation;
    Vector3 lateralDeviation;
    float ejectionForce;
    Vector3 throwDirection;  // multiplied by the force
  } cases[] = {
      {"player at the left edge", false, 0.f, {-0.8f, 0.f, 0.f}, 3.5f, {-0.8f, 2.f, 0.f}},
      {"player at the right edge", false, 0.f, {2.f, 0.f, 0.f}, 2.f, {2.f, 2.f, 0.f}},
      {"player without force", false, 0.f, {-2.f, 0.f, 0.f}, 0.f, {0.f, 0.f, 0.f}},
      {"computer steering right", true, 0.95f, {}, 3.5f, {1.f, 1.f, 0.f}},
      {"computer steering left", true, -0.95f, {}, 3.5f, {-1.f, 1.f, 0.f}},
      {"computer straight on", true, 0.f, {}, 3.5f, {1.f, 1.f, 0.f}},
      {"computer without force", true, -0.95f, {}, 0.f, {0.f, 0.f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Movements& car = c.computer ? SpawnComputer() : SpawnPlayer();
    StartRace(car);
    car.deviation = c.deviation;
    car.lateralDeviation = c.lateralDeviation;
    car.ejectionForce = c.ejectionForce;
    // Taken after the race start and with no frame before the jump, so the difference below is the
    // jump's alone.
    const Vector3 start = car.transform().position();
    car.StartFly();
    EXPECT_TRUE(car.isJumpingOffPath);
    EXPECT_FALSE(car.onPath);
    EXPECT_TRUE(car.carWings->activeSelf());
    RunUntilJumped(car);
    const Vector3 moved = car.transform().position() - start;
    // The full throw is scaled down to the last placement, which lies one step short of it.
    const Vector3 expected = c.throwDirection * c.ejectionForce * LastJumpProgress(car.jumpDuration);
    EXPECT_NEAR(moved.x, expected.x, 0.02f);
    EXPECT_NEAR(moved.y, expected.y, 0.02f);
    EXPECT_NEAR(moved.z, expected.z, 0.02f);
    // The glide sets its own sinking speed, so gravity stays off until the timer ends or the car
    // lands.
    EXPECT_FALSE(car.carRigidbody->useGravity());
    // Static, so it outlives this car and has to be cleared before the next case spawns its own.
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// When the timer ends, the player's fall speed triples, from 1 to 3 or from 2 to 6. A computer car
// falls at 30 whatever it had before.
TEST_F(FlightTest, WhenTheFlyTimerRunsOutTheWingsFoldAndTheCarFallsFaster) {
  const struct {
    const char* name;
    bool computer;
    float fallSpeed;
    float fallAfterTimer;
  } cases[] = {
      {"computer gliding level", true, 0.f, 30.f},
      {"computer gliding down", true, 4.f, 30.f},
      {"player", false, 1.f, 3.f},
      {"player falling faster", false, 2.f, 6.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Movements& car = c.computer ? SpawnComputer() : SpawnPlayer();
    StartRace(car);
    // Taking off copies this value into fallSpeed, so the field to set before StartFly is this
    // one.
    car.cacheFallSpeed = c.fallSpeed;
    // Thrown well clear of the slide, so that nothing ends the flight.
    car.deviation = 1.f;
    car.lateralDeviation = {2.f, 0.f, 0.f};
    car.StartFly();
    EXPECT_EQ(car.fallSpeed, c.fallSpeed);
    // Stops 0.1 s before the timer ends. The 0.2 s further down then crosses that moment, so the
    // two sets of checks bracket it.
    RunSeconds(car.flyingTimer - 0.1f);
    EXPECT_TRUE(car.carWings->activeSelf());
    EXPECT_FALSE(car.carRigidbody->useGravity());
    if (!c.computer) {
      // Set every step; the flight's drag of 1 takes 2 % off before it is read.
      EXPECT_NEAR(car.carRigidbody->velocity().y, -c.fallSpeed, 0.03f * c.fallSpeed);
      // The forward speed is held at flyingSpeed in the same way, so the drag shows here as a
      // small loss too.
      EXPECT_NEAR(car.carRigidbody->velocity().z, car.flyingSpeed, 0.03f * car.flyingSpeed);
    }
    RunSeconds(0.2f);
    EXPECT_FALSE(car.carWings->activeSelf());
    EXPECT_TRUE(car.carRigidbody->useGravity());
    EXPECT_FALSE(car.onPath);
    EXPECT_EQ(car.fallSpeed, c.fallAfterTimer);
    if (!c.computer) {
      // Set every step; gravity adds one step's worth before it is read.
      EXPECT_NEAR(car.carRigidbody->velocity().y, -c.fallAfterTimer, 0.25f);
      EXPECT_FALSE(bar().activeSelf());
    }
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// A car in flight has to ignore another take-off. Both fields get values that a second start would
// overwrite, and the timer has to keep counting from the first one.
TEST_F(FlightTest, StartingAFlightWhileFlyingChangesNothing) {
  Movements& car = SpawnPlayer();
  StartRace(car);
  car.lateralDeviation = {2.f, 0.f, 0.f};
  car.StartFly();
  RunSeconds(4.f);
  // Neither 0.3 nor 0.5 comes from a take-off, so finding them unchanged proves that the call did
  // nothing.
  car.userFlightDelay = 0.3f;
  car.fallSpeed = 0.5f;
  car.StartFly();
  EXPECT_EQ(car.userFlightDelay, 0.3f);
  EXPECT_EQ(car.fallSpeed, 0.5f);
  EXPECT_FALSE(car.isJumpingOffPath);
  // The fly timer was not restarted: it ends eight seconds after the first take-off.
  RunSeconds(4.1f);
  EXPECT_FALSE(car.carWings->activeSelf());
  // The end of the timer triples the fall speed current at that moment, 0.5 x 3, not the one from
  // take-off. A timer restarted at 4 s would still be running now.
  EXPECT_EQ(car.fallSpeed, 1.5f);
}

// Two flights over the same slide, one that lands while the wings are still out and one that lands
// after they have folded. Only the first gets the forward push.
TEST_F(FlightTest, LandingOnTheSlideHidesTheBarAndRestoresTheFallSpeedPushingOnlyWithWingsOut) {
  const struct {
    const char* name;
    float flyingTimer;
    bool pushed;
  } cases[] = {
      {"before the timer", 10.f, true},
      {"after the timer", 2.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Movements& car = SpawnPlayer();
    car.flyingTimer = c.flyingTimer;
    // A slow sink, so that on this flat slide the glide outlasts three quarters of either timer.
    car.fallSpeed = 1.f;
    StartRace(car);
    EXPECT_EQ(car.barColor, kBarColor);
    // Kept because the unpushed landing has to leave this value as it was.
    const float pushBefore = car.momentumPreservationFactor;
    // Straight up from the centre of the slide: the glide comes down onto it.
    car.StartFly();
    EXPECT_TRUE(bar().activeSelf());
    EXPECT_NEAR(fill().fillAmount(), 1.f, 0.01f);
    RunSeconds(0.75f * c.flyingTimer);
    ASSERT_FALSE(car.onPath);
    // Three quarters of the timer are used up, 7.5 of 10 s or 1.5 of 2 s, so a quarter of the bar
    // is left. By then it has turned fully red.
    EXPECT_NEAR(fill().fillAmount(), 0.25f, 0.02f);
    EXPECT_EQ(fill().color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    ASSERT_TRUE(engine.RunUntil([&car] { return car.onPath; }, 12 * kFramesPerSecond));
    EXPECT_EQ(car.carWings->activeSelf(), false);
    // Matters most after the timer, when the fall speed had been tripled: without the reset the
    // next flight would begin with the faster fall.
    EXPECT_EQ(car.fallSpeed, car.cacheFallSpeed);
    EXPECT_TRUE(car.carRigidbody->useGravity());
    EXPECT_FALSE(bar().activeSelf());
    EXPECT_EQ(fill().color, kBarColor);
    // Longer than the 0.8 s in which the push grows, so the value read below is the final one.
    RunSeconds(1.f);
    // The push grows from 0.2 by one step length per step for 0.8 seconds.
    EXPECT_NEAR(car.momentumPreservationFactor, c.pushed ? 1.f : pushBefore, 0.03f);
    EXPECT_TRUE(car.onPath);
    // Being on the path is not enough; the car also has to be within the slide's width.
    EXPECT_LT(std::abs(car.transform().position().x), kSlideWidth / 2.f);
    Movements::Moving = false;
    engine::Destroy(car.gameObject());
    engine.Frame();
  }
}

// For about two seconds after the race start the trigger keeps its last report, even for a car in
// the air. After that, the track flag and the shadow follow each loss and return of contact.
TEST_F(FlightTest, TheGroundTriggerHoldsItsReportsForTwoSecondsThenFollowsTheSlide) {
  Movements& car = SpawnPlayer();
  const OnGroundTrigger& ground = *car.gameObject().GetComponentInChildren<OnGroundTrigger>();
  StartRace(car);
  // Raises the body by 3 units and leaves its other coordinates alone, which breaks contact
  // without a flight being started.
  const auto lift = [&car] { car.carRigidbody->SetPosition(car.carRigidbody->position() + Vector3{0.f, 3.f, 0.f}); };

  lift();
  RunSeconds(0.1f);
  EXPECT_TRUE(ground.holdTheChange);
  // The car is off the slide here, so a true flag shows that the report is being held back.
  EXPECT_TRUE(car.carIsOnTrack);

  // Passes the end of the hold and lets the car come down again, so that the second lift starts
  // from the slide.
  RunSeconds(2.5f);
  EXPECT_FALSE(ground.holdTheChange);
  EXPECT_TRUE(car.carIsOnTrack);
  EXPECT_TRUE(ground.shadows->activeSelf());

  lift();
  RunSeconds(0.1f);
  EXPECT_FALSE(car.carIsOnTrack);
  EXPECT_FALSE(ground.shadows->activeSelf());
  // Time enough to drop back: with gravity of 9.81, falling 3 units takes about 0.8 s.
  RunSeconds(1.5f);
  EXPECT_TRUE(car.carIsOnTrack);
  EXPECT_TRUE(ground.shadows->activeSelf());
}

TEST_F(FlightTest, AComputerCarWhoseGroundTriggerEntersTheFinishGroundIsNoLongerDriven) {
  GameObject& ground = engine::CreateGameObject("Ground");
  ground.SetTag(std::string(GameTags::Finish));
  ground.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 10.f});
  // A box 1 high centred at -0.5 has its top at y = 0, so the car, spawned at 1.5, drops onto it.
  // At x = 20 it is well away from the middle of the slide.
  ground.transform().SetPosition({20.f, -0.5f, 0.f});
  GameObject& object = Spawn(*cars.ai[0], {20.f, 1.5f, 0.f});
  Movements& car = *object.GetComponent<Movements>();
  // Disabling the vehicle component is what ends the driving; gravity stays on, so the car rests
  // on the ground.
  ASSERT_TRUE(engine.RunUntil([&car] { return !car.enabled(); }, kFramesPerSecond));
  EXPECT_TRUE(car.carRigidbody->useGravity());
}

// Standing on its wheels the car's body never touches the ground: the ground trigger tells the player.
TEST_F(FlightTest, APlayersCarComingDownOnTheGroundCrashesOutFromTheThirdLevelAndIsRespawnedBefore) {
  // Levels are stored from zero, so 2 is the third level and the first on which this landing ends
  // the run.
  for (const auto& [level, crashes] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}}) {
    SCOPED_TRACE(level);
    PlayerPref::SetLevelNumber(level);
    // The race UI is shared by all rounds, so a failure left from one would satisfy the wait of
    // the next.
    race->invokeLevelFails = false;
    GameObject& ground = engine::CreateGameObject("Ground");
    ground.SetTag(std::string(GameTags::Finish));
    ground.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 10.f});
    ground.transform().SetPosition({20.f, -0.5f, 0.f});
    GameObject& object = Spawn(*cars.players[0], {20.f, 1.5f, 0.f});
    Movements& car = *object.GetComponent<Movements>();
    // Waits for either outcome, and the checks below then require the right one. Waiting only for
    // the expected one would report a wrong outcome as a time-out.
    ASSERT_TRUE(engine.RunUntil([&] { return race->invokeLevelFails || car.waitForHitRecovery; }, kFramesPerSecond));
    EXPECT_EQ(race->invokeLevelFails, crashes);
    EXPECT_EQ(car.waitForHitRecovery, !crashes);
    engine::Destroy(object);
    engine::Destroy(ground);
    engine.Frame();
  }
}

// The kicker adds 1.5 to the speed along the direction of travel: 5 becomes 6.5 and the slope of
// -3 to 4 stays the same. Something without a vehicle controller passes through unchanged.
TEST_F(FlightTest, TheJumpKickerSpeedsUpWhatEntersItAlongItsOwnDirection) {
  GameObject& kicker = engine::CreateGameObject("Kicker");
  auto& volume = kicker.AddComponent<engine::BoxCollider>();
  volume.SetSize({2.f, 2.f, 2.f});
  // As a trigger the box reports what enters it without stopping or deflecting the sled.
  volume.SetIsTrigger(true);
  kicker.AddComponent<JumpTrigger>();
  kicker.transform().SetPosition({0.f, 20.f, 0.f});

  enum class Controller { OnTheBody, OnItsParent, None };
  const struct {
    const char* name;
    Controller controller;
    float speedAfter;
  } cases[] = {
      {"controller on the body", Controller::OnTheBody, 5.f + 1.5f},
      {"controller on the parent of the collider", Controller::OnItsParent, 5.f + 1.5f},
      {"no controller", Controller::None, 5.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& sled = engine::CreateGameObject("Sled");
    // Moving at (0, -3, 4), the sled enters the box after nearly 0.6 s and is still inside at 0.8
    // s. The exact speed checked there shows that the gain is given once on entry, not on every
    // step inside.
    sled.transform().SetPosition({0.f, 23.f, -3.f});
    auto& body = sled.AddComponent<engine::Rigidbody>();
    // Without gravity the speed stays at exactly 5 until the kick.
    body.SetUseGravity(false);
    // With the controller on the parent, the collider sits on a child object, so the kicker has to
    // look further than the collider's own object.
    GameObject& shell =
        c.controller == Controller::OnItsParent ? engine::CreateGameObject("Shell", &sled.transform()) : sled;
    shell.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    if (c.controller != Controller::None) sled.AddComponent<Movements>();
    body.SetVelocity({0.f, -3.f, 4.f});
    RunSeconds(0.8f);
    EXPECT_NEAR(engine::Vector::Magnitude(body.velocity()), c.speedAfter, 1e-3f);
    EXPECT_NEAR(body.velocity().y / body.velocity().z, -0.75f, 1e-4f);
    engine::Destroy(sled);
    engine.Frame();
  }
}

// Plays the player's part through touches: scripted events go in through the input source, and
// each move is followed by one frame.
class FlightDriveTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    input = std::make_shared<engine::ScriptedInputSource>();
    // Set before the InputManager is created, so that its first frame already reads the script.
    engine.input().SetSource(input);
    engine::CreateGameObject("InputManager").AddComponent<InputManager>();
  }

  // The argument is in pixels relative to the last position. A move of 0 still sends an event,
  // which keeps the finger down without steering.
  void Touch(float dx) {
    finger.x += dx;
    input->Push(InputEvent::Move(finger));
    engine.Frame();
  }

  std::shared_ptr<engine::ScriptedInputSource> input;
  Vector2 finger{400.f, 300.f};
};

TEST_F(FlightDriveTest, AHardSwipeThrowsThePlayerOffAndSteeringInFlightBringsItBackOntoTheSlide) {
  Movements& car = SpawnPlayer();
  StartRace(car);
  RunSeconds(2.5f);  // past the flight delay of the race start

  input->Push(InputEvent::Down(finger));
  engine.Frame();
  // Up to 300 pixels to the right, ending early once the car has left the path, so that the swipe
  // does not go on to steer the flight.
  for (int frame = 0; frame < 10 && car.onPath; ++frame) Touch(30.f);
  ASSERT_FALSE(car.onPath);
  ASSERT_TRUE(engine.RunUntil([&car] { return !car.isJumpingOffPath; }, kFramesPerSecond));
  // Past the rim and lifted well above the slide.
  EXPECT_GT(car.transform().position().x, kSlideWidth / 2.f);
  EXPECT_GT(car.transform().position().y, 7.f);

  // Holding the finger down, turn toward the middle of the slide, by at most 15 degrees.
  const float degreesPerPixel = car.GetComponent<Player>()->flyingRotationControl * engine::Time::fixedDeltaTime();
  float glided = 0.f;
  // Steers by small corrections until the car is back on the path. The 15 s limit keeps a car that
  // misses the slide from looping forever, and the assertion after the loop then fails.
  for (; !car.onPath && glided < 15.f; glided += engine::Time::fixedDeltaTime()) {
    // Euler angles run from 0 to 360; this turns 350 into -10, so that the difference to the
    // wanted heading takes the short way round.
    const float heading = engine::Mathf::DeltaAngle(0.f, car.transform().eulerAngles().y);
    // Five degrees toward the middle for each unit off it: at x = 2 the wanted heading is -10, and
    // from x = 3 on it stays at -15.
    const float wanted = std::clamp(-5.f * car.transform().position().x, -15.f, 15.f);
    // Turns the missing degrees into pixels and limits a single frame to 40, so that the
    // correction is spread over several frames.
    Touch(std::clamp((wanted - heading) / degreesPerPixel, -40.f, 40.f));
  }
  input->Push(InputEvent::Up(finger));
  engine.Frame();
  ASSERT_TRUE(car.onPath);
  // Thrown 8 units up, sinking 2 units a second: a glide of about four seconds over this flat slide.
  EXPECT_GT(glided, 3.f);

  const float progress = car.currentPathPosition;
  RunSeconds(2.f);
  EXPECT_TRUE(car.onPath);
  EXPECT_TRUE(car.carIsOnTrack);
  EXPECT_FALSE(car.carWings->activeSelf());
  EXPECT_LT(std::abs(car.transform().position().x), kSlideWidth / 2.f);
  // Being on the path again is not enough: the car also has to advance more than 5 units in two
  // seconds under its own drive.
  EXPECT_GT(car.currentPathPosition, progress + 5.f);
}

TEST_F(FlightDriveTest, GentleSteeringKeepsThePlayerOnTheSlide) {
  Movements& car = SpawnPlayer();
  StartRace(car);
  RunSeconds(2.5f);  // past the flight delay of the race start

  input->Push(InputEvent::Down(finger));
  engine.Frame();
  // Ten moves of 6 pixels make 60 in all, which the check below expects as an offset of 0.6, so
  // 0.01 per pixel.
  for (int frame = 0; frame < 10; ++frame) Touch(6.f);
  // Holds the finger still for three seconds: the offset has to stay where it was put, and the car
  // has time to settle at it.
  for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) Touch(0.f);
  EXPECT_TRUE(car.onPath);
  EXPECT_FALSE(car.carWings->activeSelf());
  EXPECT_NEAR(engine::Vector::Magnitude(car.lateralDeviation), 0.6f, 0.01f);
  EXPECT_NEAR(car.transform().position().x, 0.6f, 0.2f);
}

}  // namespace
}  // namespace game::vehicle_test
