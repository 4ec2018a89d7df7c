// Car-to-car pushes, the hit recovery that puts a car back on the slide, the ghost layer after it, and
// what the ground, the water and the goal pool mean for the player's car.
#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/vehicle/car_clearance.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using engine::LogCapture;

// Offers two kinds of car: complete ones spawned from the scene's car templates, for recovery and
// layer tests, and bare bodies with only a vehicle controller, for pushes where wheels and slide
// would blur the numbers.
class ContactsTest : public VehicleScene {
 protected:
  Movements& PlayerCar(const Vector3& at) { return *Spawn(*cars.players[0], at).GetComponent<Movements>(); }
  Movements& AICar(const Vector3& at) { return *Spawn(*cars.ai[0], at).GetComponent<Movements>(); }

  // The car has taken the path and is held still until the race starts.
  void Settle(const Movements& car) {
    // A failed ASSERT leaves only this helper, not the calling test, so later checks still run
    // after a car that never settled.
    ASSERT_TRUE(engine.RunUntil([&car] { return car.isIntialized; }, 3 * kFramesPerSecond));
  }

  // The recovery with short waits, so that a test reaches the respawn quickly.
  void HitAt(Movements& car, int waypoint) {
    // The fields are filled in before the call that starts the recovery; the waypoint decides
    // where its search begins.
    car.durationReduceSpeed = 0.1f;
    car.actualWaypoint = waypoint;
    car.CarHitByObstacle();
  }

  // A free body that does not fall, carrying a vehicle controller: a car reduced to what a push needs.
  Movements& BareCar(const std::string& tag, const Vector3& at, bool isAiCar) {
    GameObject& car = engine::CreateGameObject(tag);
    car.SetTag(tag);
    car.transform().SetPosition(at);
    // Two units long: bare cars placed 2.5 apart along z start with a gap of half a unit between
    // nose and tail.
    car.AddComponent<engine::BoxCollider>().SetSize({1.f, 0.6f, 2.f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    auto& movements = car.AddComponent<Movements>();
    movements.isAiCar = isAiCar;
    // Wired by hand, because the push code works through this pointer. The multiplier starts at
    // exactly 1, so a loss of speed can be read straight from it.
    movements.carRigidbody = &body;
    movements.speedMultiplier = 1.f;
    car.SetLayer(GameLayers::Car);
    return movements;
  }
};

// The step back is between three and five points, so the test checks a range. From 30 that gives
// 25 to 27. From 6 it would give 1 to 3, and the floor at point 2 leaves 2 to 3. From 0, 4 or 5
// the only result left is 2.
TEST_F(ContactsTest, TheRespawnSearchStartsThreeToFivePointsBackAndNeverBeforePointTwo) {
  FlatSlide(60);
  struct Case {
    int waypoint;
    int lowest, highest;  // the path point the car is put on
  };
  for (const Case& c : std::vector<Case>{{0, 2, 2}, {4, 2, 2}, {5, 2, 2}, {6, 2, 3}, {30, 25, 27}}) {
    SCOPED_TRACE(c.waypoint);
    Movements& car = PlayerCar({0.f, 0.5f, 10.f});
    Settle(car);
    HitAt(car, c.waypoint);
    // This flag marks a respawn that found ground; the fallback in the next test leaves it false.
    ASSERT_TRUE(engine.RunUntil([&car] { return car.isGroundedRespawn; }, 2 * kFramesPerSecond));
    const Vector3 at = car.transform().position();
    // Path point n lies at z = n on this slide, so z can be read as a point index. The rounding
    // check further down makes sure the car is on a point and not between two.
    EXPECT_GE(at.z, c.lowest - 0.01f);
    EXPECT_LE(at.z, c.highest + 0.01f);
    EXPECT_NEAR(at.z, std::round(at.z), 0.01f);
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_NEAR(at.x, 0.f, 0.01f);
    engine::Destroy(car.gameObject());
    // The frame after the destroy lets the old car go before the next one is spawned at the same
    // spot.
    engine.RunFrames(1);
  }
}

TEST_F(ContactsTest, WithNoSlideUnderTheSearchTheCarIsPutAboveItsStartPoint) {
  FlatSlide(60);
  Movements& car = PlayerCar({0.f, 0.5f, 10.f});
  Settle(car);
  // Narrows the ground probe to a layer on which it finds nothing here, although the slide itself
  // is still in place.
  car.groundLayer = engine::LayerMask{1 << GameLayers::Ground};
  LogCapture log(LogCapture::Channel::Game);
  HitAt(car, 4);
  // The frame at which the 0.1 second wait set by HitAt is over, so that the wait is not counted
  // as part of the search.
  const auto searchStarts = engine::Time::frameCount() + static_cast<uint64_t>(0.1f * kFramesPerSecond);
  ASSERT_TRUE(engine.RunUntil([&car] { return !car.waitForHitRecovery; }, 3 * kFramesPerSecond));

  EXPECT_FALSE(car.isGroundedRespawn);
  EXPECT_TRUE(log.Contains("Failed to find a grounded position within the range"));
  // The search does not give up at once: it is spread over at least twenty frames before the
  // fallback is used.
  EXPECT_GE(engine::Time::frameCount() - searchStarts, 20u);
  const Vector3 at = car.transform().position();
  // Waypoint 4 less three to five falls below the floor, so the start point is 2. The height of
  // 1.5 is one unit above the 0.5 at which a grounded respawn rests.
  EXPECT_NEAR(at.z, 2.f, 0.01f);
  EXPECT_NEAR(at.y, 1.5f, 0.05f);
  EXPECT_NEAR(engine::Vector::Dot(car.transform().forward(), engine::Vec3::forward), 1.f, 1e-4f);
}

TEST_F(ContactsTest, ARespawnedCarBlinksFourTimesAndTurnsSolidFourSecondsLater) {
  FlatSlide(60);
  Movements& car = PlayerCar({0.f, 0.5f, 10.f});
  Settle(car);
  // Makes the car solid first, so the ghost layer seen a frame later must come from the hit.
  car.ResetLayers();
  HitAt(car, 20);
  engine.RunFrames(1);
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Trigger);
  // The body colliders sit on objects with layers of their own, so changing the car's root alone
  // would leave them solid.
  for (const engine::Collider* collider : car.carBodyColliders) {
    EXPECT_EQ(collider->gameObject().layer(), GameLayers::Trigger);
  }
  ASSERT_TRUE(engine.RunUntil([&car] { return !car.waitForHitRecovery; }, 3 * kFramesPerSecond));
  EXPECT_TRUE(car.layerChangeRestoring);

  // Hidden spans, in frames, over the next two seconds.
  std::vector<int> hidden;
  // Starting as shown lets a car hidden on the very first frame open a span. A span is opened
  // before it is counted, so back() has an entry to work on.
  bool wasShown = true;
  for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
    engine.Frame();
    const bool shown = car.carBody->activeSelf();
    if (!shown && wasShown) hidden.push_back(0);
    if (!shown) ++hidden.back();
    wasShown = shown;
  }
  ASSERT_EQ(hidden.size(), 4u);
  // A frame is 0.02 s, so 0.15 s is seven and a half frames. The tolerance admits seven (0.14) and
  // eight (0.16) but neither six (0.12) nor nine (0.18).
  for (int span : hidden) EXPECT_NEAR(span * 0.02f, 0.15f, 0.021f);
  EXPECT_TRUE(car.carBody->activeSelf());

  EXPECT_EQ(car.gameObject().layer(), GameLayers::Trigger);
  // Two seconds went by while counting blinks. This brings the total to 3.9, still a ghost, and
  // the next 0.2 to 4.1, solid, which brackets the four seconds.
  RunSeconds(1.9f);
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Trigger);
  RunSeconds(0.2f);
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Car);
  for (const engine::Collider* collider : car.carBodyColliders) {
    EXPECT_EQ(collider->gameObject().layer(), GameLayers::Car);
  }
  // Both flags must drop together with the layer change, or the car would still count as waiting
  // to turn solid.
  EXPECT_FALSE(car.layerChangeRestoring);
  EXPECT_FALSE(car.RestoreLayerBackCalled);
}

TEST_F(ContactsTest, TheWatchStaysOnWhileAnotherCarTouchesAndEndsWhenItLeaves) {
  FlatSlide(60);
  Movements& car = PlayerCar({0.f, 0.5f, 10.f});
  // Side by side and pressed together, not inside each other; both are held still once settled.
  Movements& other = AICar({0.97f, 0.5f, 10.f});
  Settle(car);
  Settle(other);
  other.ResetLayers();
  // Puts the car by hand into the state a respawn leaves it in, then starts the watch directly, so
  // no recovery has to run first.
  car.layerChangeRestoring = true;
  car.IgnoreCollisions();
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Car);

  // A full second of contact must not time the watch out: the block and both restore flags stay
  // up.
  RunSeconds(1.f);
  EXPECT_TRUE(car.blocklayerChanged);
  EXPECT_TRUE(car.layerChangeRestoring);
  EXPECT_TRUE(car.RestoreLayerBackCalled);

  // Takes the other car out of reach without a push. The watch has to notice the missing contact
  // by itself and clear the three flags.
  other.transform().SetPosition({20.f, 0.5f, 10.f});
  RunSeconds(0.2f);
  EXPECT_FALSE(car.blocklayerChanged);
  EXPECT_FALSE(car.layerChangeRestoring);
  EXPECT_FALSE(car.RestoreLayerBackCalled);
}

// A ghost due to turn solid inside another car (a respawn, a drop-in, a landing) waits until it is clear.
TEST_F(ContactsTest, AGhostInsideAnotherCarTurnsSolidOnlyOnceItIsClear) {
  // Two routes to the same wait: Due asks a ghost to turn solid while inside the other car, Landed
  // starts from a solid car that must first be turned back into a ghost.
  enum class Becomes { Due, Landed };
  for (const Becomes how : {Becomes::Due, Becomes::Landed}) {
    SCOPED_TRACE(how == Becomes::Due ? "due to turn solid" : "landed inside");
    FlatSlide(60);
    Movements& car = PlayerCar({0.f, 0.5f, 10.f});
    // Placed so that the two bodies overlap, unlike the side by side cars of the previous test.
    Movements& other = AICar({0.4f, 0.5f, 10.5f});
    Settle(car);
    Settle(other);
    other.ResetLayers();
    // Pins the starting point: the car being overlapped is solid, so the wait seen later concerns
    // only the car under test.
    ASSERT_EQ(other.gameObject().layer(), GameLayers::Car);
    if (how == Becomes::Due) {
      car.ResetLayers();
    } else {
      // Forces the solid layer while overlapping. The call that follows has to detect the overlap
      // and undo it.
      car.gameObject().SetLayer(GameLayers::Car);
      car.GhostWhileInsideAnotherCar();
    }
    RunSeconds(0.5f);
    EXPECT_EQ(car.gameObject().layer(), GameLayers::Trigger);
    other.transform().SetPosition({20.f, 0.5f, 10.f});
    RunSeconds(0.1f);
    EXPECT_EQ(car.gameObject().layer(), GameLayers::Car);
    // Clear of every other car, a landing leaves a solid car solid.
    car.GhostWhileInsideAnotherCar();
    EXPECT_EQ(car.gameObject().layer(), GameLayers::Car);
    engine::Destroy(car.gameObject());
    engine::Destroy(other.gameObject());
    // FlatSlide is called again on the next pass, so the old slide has to go or two would lie on
    // top of each other.
    engine::Destroy(*GameObject::Find("Slide"));
    engine.Frame();
  }
}

// A push schedules the pusher's return to solid; a recovery that starts meanwhile keeps it a ghost
// until four seconds after its own respawn.
TEST_F(ContactsTest, ARecoveryJustAfterAPushKeepsTheCarGhostedPastTheRespawn) {
  FlatSlide(60);
  Movements& car = PlayerCar({0.f, 0.5f, 20.f});
  Settle(car);
  car.ResetLayers();
  // Scheduled under the method's name, half a second ahead, which falls inside the recovery
  // started on the next line.
  car.Invoke("IgnoreCollisions", 0.5f, &Movements::IgnoreCollisions);
  car.CarHitByObstacle();
  // By now the scheduled call is long due and the recovery is over, yet the car must still be a
  // ghost.
  RunSeconds(3.f);
  EXPECT_FALSE(car.waitForHitRecovery);
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Trigger);
  // The respawn happened within the first three seconds, so its four seconds of ghosting are over
  // by second seven at the latest.
  RunSeconds(4.f);
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Car);
}

TEST_F(ContactsTest, BodiesOverlapByTheirShallowestAxisAndCarsNeedRoomToBeDroppedIn) {
  const auto body = [](const Vector3& at, float yaw) -> engine::BoxCollider& {
    GameObject& object = engine::CreateGameObject("Body");
    object.transform().SetPositionAndRotation(at, engine::Quat::Euler(0.f, yaw, 0.f));
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({1.f, 0.6f, 2.f});
    return box;
  };
  const engine::BoxCollider& still = body({0.f, 0.f, 0.f}, 0.f);
  const struct {
    const char* name;
    Vector3 at;
    float yaw;
    // The smallest overlap over the separating axes, or 0 when one axis shows a gap. Into the
    // side: half widths 0.5 + 0.5 less 0.7 gives 0.3. Crosswise, both flat axes overlap by 1.5, so
    // the height of 0.6 wins. The turned corner reaches 1.06 along x; with 0.5 that is 1.56, short
    // of the 1.6 between centres.
    float depth;
  } cases[] = {
      {"side by side, apart", {1.2f, 0.f, 0.f}, 0.f, 0.f},
      {"a third of a unit into the side", {0.7f, 0.f, 0.f}, 0.f, 0.3f},
      {"nose into the tail", {0.f, 0.f, 1.9f}, 0.f, 0.1f},
      {"crosswise over the middle", {0.f, 0.f, 0.f}, 90.f, 0.6f},
      {"a turned corner clear of the side", {1.6f, 0.f, 1.6f}, 45.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(BoxPenetration(still, body(c.at, c.yaw)), c.depth, 1e-3f);
  }
  PlayerCar({0.f, 0.5f, 0.f});
  // Against the limit of 3, a spot 2.5 from the car is refused and one 3.5 away is accepted.
  EXPECT_FALSE(RoomForCarAt({0.f, 0.5f, 2.5f}, 3.f));
  EXPECT_TRUE(RoomForCarAt({0.f, 0.5f, 3.5f}, 3.f));
}

TEST_F(ContactsTest, ThePushUsesTheRearFactorWhenTheNormalPointsAlongThePushersForward) {
  struct Case {
    Vector3 normal;  // as reported to the pusher
    float factor;
  };
  for (const Case& c : std::array<Case, 2>{{{engine::Vec3::forward, 1.5f}, {engine::Vec3::back, 0.5f}}}) {
    SCOPED_TRACE(c.factor);
    Movements& pusher = BareCar("Player", {0.f, 0.f, 0.f}, false);
    // Ten units off, so the two never touch and the contact built by hand is the only source of a
    // push.
    Movements& target = BareCar("AICar", {10.f, 0.f, 0.f}, true);
    engine.RunFrames(1);
    // The push scales with this speed of 4: with a force multiplier m it is 6m for the rear factor
    // of 1.5 and 2m for 0.5.
    pusher.carRigidbody->SetVelocity({0.f, 0.f, 4.f});
    const std::array<engine::ContactPoint, 1> points{{{Vector3{0.f}, c.normal}}};
    engine::Collision contact;
    contact.gameObject = &target.gameObject();
    contact.rigidbody = target.carRigidbody;
    contact.contacts = points;
    // Called directly and read back without a frame in between, so the push has to change the
    // target's velocity at once, before drag or another contact can alter it.
    pusher.ApplyForce(contact);

    const Vector3 push = target.carRigidbody->velocity();
    EXPECT_NEAR(engine::Vector::Magnitude(push), c.factor * pusher.collisionForceMultiplier * 4.f, 1e-3f);
    // The scatter tilts and turns the push by less than a right angle away from the normal's reverse.
    EXPECT_GT(engine::Vector::Dot(push, -c.normal), 0.f);
    // The pusher marks itself as well, which is the flag that lifts its speed cap and roll limit
    // while driving.
    EXPECT_TRUE(pusher.carHitByCar);
    engine::Destroy(pusher.gameObject());
    engine::Destroy(target.gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(ContactsTest, ARearEndedComputerCarLosesSpeedAndThePushFlagClearsAfterHalfASecond) {
  Movements& behind = BareCar("Player", {0.f, 0.f, 0.f}, false);
  Movements& ahead = BareCar("AICar", {0.f, 0.f, 2.5f}, true);
  engine.RunFrames(1);
  // The gap of half a unit closes in about 0.05 s at this speed, well inside the half second
  // allowed below.
  behind.carRigidbody->SetVelocity({0.f, 0.f, 10.f});
  LogCapture log(LogCapture::Channel::Game);
  ASSERT_TRUE(engine.RunUntil([&] { return ahead.carHitByCar; }, kFramesPerSecond / 2));

  EXPECT_TRUE(behind.carHitByCar);
  // The text is matched literally, wording included, so changing the message in the game breaks
  // this check.
  EXPECT_TRUE(log.Contains("ai Car hit got hit from behind"));
  // Only the computer car that was hit slows down: it falls from 1 to under half, while the player
  // behind it stays at 1.
  EXPECT_LT(ahead.speedMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(behind.speedMultiplier, 1.f);
  // The checks at about 0.4 and 0.6 seconds bracket the half second after which the flag clears on
  // both cars.
  RunSeconds(0.4f);
  EXPECT_TRUE(ahead.carHitByCar);
  RunSeconds(0.2f);
  EXPECT_FALSE(ahead.carHitByCar);
  EXPECT_FALSE(behind.carHitByCar);
}

// The same crash with the roles swapped. Being hit from behind costs speed only when the car in
// front is a computer car.
TEST_F(ContactsTest, ARearEndedPlayersCarKeepsItsSpeed) {
  Movements& behind = BareCar("AICar", {0.f, 0.f, 0.f}, true);
  Movements& ahead = BareCar("Player", {0.f, 0.f, 2.5f}, false);
  engine.RunFrames(1);
  behind.carRigidbody->SetVelocity({0.f, 0.f, 10.f});
  ASSERT_TRUE(engine.RunUntil([&] { return ahead.carHitByCar; }, kFramesPerSecond / 2));
  EXPECT_FLOAT_EQ(ahead.speedMultiplier, 1.f);
  EXPECT_FLOAT_EQ(behind.speedMultiplier, 1.f);
}

TEST_F(ContactsTest, ARecoveringCarNeitherPushesNorReactsThroughItsOwnHandler) {
  Movements& recovering = BareCar("Player", {0.f, 0.f, 0.f}, false);
  Movements& other = BareCar("AICar", {0.f, 0.f, 2.5f}, true);
  // Raised before the crash, so the handler already sees it on first contact. The wait below then
  // has to watch the other car, because this one's flag is not expected to rise.
  recovering.waitForHitRecovery = true;
  engine.RunFrames(1);
  recovering.carRigidbody->SetVelocity({0.f, 0.f, 10.f});
  ASSERT_TRUE(engine.RunUntil([&] { return other.carHitByCar; }, kFramesPerSecond / 2));
  // Only the other car's handler ran: it pushed, the recovering one did not and did not slow down either.
  EXPECT_FALSE(recovering.carHitByCar);
  EXPECT_FALSE(recovering.IsInvoking("CarHitRecovery"));
  // Looked up by the name used when scheduling; a pending call here shows that the other car's
  // handler ran to its end.
  EXPECT_TRUE(other.IsInvoking("CarHitRecovery"));
}

// The player's car dropped on its side onto a surface, so that its body, not its wheels, meets it.
class OutcomeTest : public ContactsTest {
 protected:
  // The base set-up comes first, since the objects made here join its scene. The panel starts
  // hidden, so seeing it active later means the fail sequence opened it.
  void SetUp() override {
    ContactsTest::SetUp();
    GameObject& controller = engine::CreateGameObject("InGameUI");
    ui = &controller.AddComponent<InGameUI>();
    failPanel = &engine::CreateGameObject("LevelFail");
    failPanel->SetActive(false);
    ui->LevelFail = failPanel;
  }

  GameObject& Surface(std::string_view tag, float z) {
    GameObject& surface = engine::CreateGameObject(std::string(tag));
    surface.SetTag(std::string(tag));
    // One unit thick and centred half a unit down, so the top face lies at y = 0.
    surface.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 10.f});
    surface.transform().SetPosition({0.f, -0.5f, z});
    return surface;
  }

  Player& DropPlayer(int level, float z) {
    // The level is stored before the car exists, so the car's start-up code already finds the
    // right one.
    PlayerPref::SetLevelNumber(level);
    GameObject& car = engine::Instantiate(*cars.players[0], {0.f, 1.f, z}, engine::Quat::Euler(0.f, 0.f, 90.f));
    return *car.GetComponent<Player>();
  }

  // Both point at objects living in the scene; the fixture does not delete them.
  InGameUI* ui = nullptr;
  GameObject* failPanel = nullptr;
};

struct Outcome {
  int level;
  std::string_view surface;
  bool ends;
  // Seconds from the end of the race to the fail panel. Read only when ends is true, so rows that
  // respawn leave it at 0.
  float panelDelay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Outcome. Without it a failing case would be printed as raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* os) { *os << outcome.surface << " on level " << outcome.level; }

class LevelOutcomeTest : public OutcomeTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(LevelOutcomeTest, TheFirstLevelsRespawnFromTheGroundAndTheWaterAndLaterOnesEndTheRace) {
  const Outcome& c = GetParam();
  Surface(c.surface, 0.f);
  Player& player = DropPlayer(c.level, 0.f);
  Movements& car = *player.GetComponent<Movements>();
  // Waits for either outcome, and the checks below then decide which one was right. Waiting only
  // for the expected one would turn a wrong outcome into a timeout.
  ASSERT_TRUE(engine.RunUntil([&] { return car.waitForHitRecovery || player.isFinished; }, kFramesPerSecond));
  EXPECT_EQ(player.isFinished, c.ends);
  EXPECT_EQ(ui->invokeLevelFails, c.ends);
  // Ending the race switches the vehicle controller off; a respawn needs it running.
  EXPECT_EQ(car.enabled(), !c.ends);
  if (!c.ends) {
    EXPECT_TRUE(car.waitForHitRecovery);
    return;
  }
  // Checks a tenth of a second either side of the delay: for the water's 0.5 the panel is closed
  // at 0.4 and open at 0.6.
  RunSeconds(c.panelDelay - 0.1f);
  EXPECT_FALSE(failPanel->activeSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(failPanel->activeSelf());
}

// Levels 0 and 1 respawn, level 2 is the first to end the race, and level 5 shows that later ones
// do the same. The ground shows its panel after 2 seconds, the water after 0.5.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutcomeTest,
                         ::testing::Values(Outcome{0, GameTags::Finish, false, 0.f},
                                           Outcome{1, GameTags::Water, false, 0.f},
                                           Outcome{2, GameTags::Finish, true, 2.f},
                                           Outcome{2, GameTags::Water, true, 0.5f},
                                           Outcome{5, GameTags::Water, true, 0.5f}));

// However the first levels' ground reports the touch (the flight's landing probe, the ground trigger under
// a car on its wheels, the body's contact), the car is put back on the slide once and drives on.
TEST_F(ContactsTest, OnTheFirstLevelsOneGroundTouchPutsTheCarBackOnTheSlideOnce) {
  enum class Down { Gliding, OnItsWheels, OnItsSide };
  for (const Down down : {Down::Gliding, Down::OnItsWheels, Down::OnItsSide}) {
    SCOPED_TRACE(static_cast<int>(down));
    PlayerPref::SetLevelNumber(0);
    FlatSlide(60);
    GameObject& ground = engine::CreateGameObject("Ground");
    ground.SetTag(std::string(GameTags::Finish));
    ground.SetLayer(GameLayers::Ground);
    ground.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 60.f});
    // Spans x from 15 to 25, clear of the slide at x = 0, with its top at y = 0.
    ground.transform().SetPosition({20.f, -0.5f, 30.f});
    Movements& car = PlayerCar({0.f, 0.5f, 2.f});
    StartRace(car);
    RunSeconds(3.f);
    // The car must have been on the path first, so that being on it again after the respawn means
    // something.
    ASSERT_TRUE(car.onPath);

    const float sideways = down == Down::OnItsSide ? 90.f : 0.f;
    car.transform().SetPositionAndRotation(
        {20.f, down == Down::OnItsWheels ? 0.5f : 0.7f, car.transform().position().z},
        engine::Quat::Euler(0.f, 0.f, sideways));
    // Drops the speed gained on the slide, so the car comes down where it was placed.
    car.carRigidbody->SetVelocity(engine::Vec3::zero);
    if (down == Down::Gliding) {
      // Sets up a glide by hand: off the path, wings out and no gravity, so the landing probe is
      // what has to report the ground.
      car.onPath = false;
      car.carWings->SetActive(true);
      car.RigidBodyGravity(false);
    }
    ASSERT_TRUE(engine.RunUntil([&] { return car.waitForHitRecovery; }, kFramesPerSecond));
    // Two waits of two seconds bracket the respawn, which itself takes a few frames.
    ASSERT_TRUE(engine.RunUntil([&] { return !car.waitForHitRecovery; }, 3 * kFramesPerSecond));
    EXPECT_TRUE(car.onPath);
    EXPECT_TRUE(car.enabled());
    EXPECT_NEAR(car.transform().position().x, 0.f, 1.f);
    // Taken right after the recovery. Three seconds later the position must be greater, which
    // shows the car driving on and not merely standing on the slide.
    const float respawnedAt = car.currentPathPosition;
    RunSeconds(3.f);
    EXPECT_FALSE(car.waitForHitRecovery);
    // A second report of the same touch would start this coroutine again and hold the car for
    // another recovery.
    EXPECT_FALSE(car.IsCoroutineRunning("ObstacleHitImpact"));
    EXPECT_GT(car.currentPathPosition, respawnedAt);

    engine::Destroy(car.gameObject());
    engine::Destroy(ground);
    engine::Destroy(*engine::GameObject::Find("Slide"));
    // Static, so it outlives the car. Left on, the next pass would begin with the race already
    // running.
    Movements::Moving = false;
    engine.Frame();
  }
}

// The ground throws up dust and the water a splash where the player's car comes down; each clears away.
TEST_F(OutcomeTest, TheGroundAndTheWaterThrowUpTheirCloudOnceAndItClears) {
  for (const auto& [tag, cloud] : std::vector<std::pair<std::string_view, std::string>>{
           {GameTags::Finish, "CarGroundHit(Clone)"}, {GameTags::Water, "WaterSplash(Clone)"}}) {
    SCOPED_TRACE(cloud);
    GameObject& surface = Surface(tag, 0.f);
    // Level 0 puts the car back instead of ending the race, so it lies on the surface for a while
    // and has the chance to raise a second cloud.
    Player& player = DropPlayer(0, 0.f);
    Movements& car = *player.GetComponent<Movements>();
    ASSERT_TRUE(engine.RunUntil([&] { return car.waitForHitRecovery; }, kFramesPerSecond));
    // The car lies on the surface, touching it again, until it is put back.
    RunSeconds(0.5f);
    int clouds = 0;
    for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
      // Counts over the whole scene, because Find returns a single object and could not reveal a
      // duplicate. Destroyed objects may still be listed and are skipped.
      if (object->name() == cloud && !object->isDestroyed()) ++clouds;
    }
    EXPECT_EQ(clouds, 1);
    RunSeconds(1.5f);
    EXPECT_EQ(GameObject::Find(cloud), nullptr);
    engine::Destroy(player.gameObject());
    engine::Destroy(surface);
    engine.Frame();
  }
}

TEST_F(OutcomeTest, TheGoalPoolCompletesTheRaceOnce) {
  Surface(GameTags::Pool, 0.f);
  Player& player = DropPlayer(3, 0.f);
  LogCapture log(LogCapture::Channel::Game);
  ASSERT_TRUE(engine.RunUntil([&] { return player.isPooled; }, kFramesPerSecond));
  EXPECT_TRUE(ui->invokeLevelComplete);
  EXPECT_FALSE(player.movements->enabled());
  // Reports the pool a second time by hand. The player has to swallow it, because a second
  // completion would log the message checked below.
  player.ReportContact(std::string(GameTags::Pool), engine::Vec3::zero, engine::Vec3::zero, nullptr);
  RunSeconds(0.5f);
  EXPECT_FALSE(log.Contains("calling twice level complete"));
  EXPECT_FALSE(ui->invokeLevelFails);
}

}  // namespace
}  // namespace game::vehicle_test
