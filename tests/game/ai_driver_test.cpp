// The computer driver: when it looks for shortcuts, which points qualify, how it swerves, flies, lands and
// reacts to surfaces; and the simple wandering driver.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/ai.h"
#include "game/ai/ai_car_controller.h"
#include "game/ai/ai_car_random_addon.h"
#include "game/vehicle/flight_motion.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// Point i lies at z = 10 * i, which lets the tests turn a target position back into an index.
constexpr float kPointSpacing = 10.f;

// Offers two kinds of computer car: one spawned from the shipped template for tests that drive on
// a slide, and a bare one for tests that call the driver's methods directly on a path that exists
// only as data.
class AIDriverTest : public VehicleScene {
 protected:
  void TearDown() override {
    // The list is static, so entries left in it would reach the next test. It is emptied before
    // the base class takes its scene down.
    TobogganGenerator::aiCars.clear();
    VehicleScene::TearDown();
  }

  // Plain pointers that own nothing. They must not be used once the object has been destroyed, and
  // tests that outlive the car keep an engine::Ref instead.
  struct Driven {
    GameObject* object = nullptr;
    Movements* movements = nullptr;
    AICarController* driver = nullptr;
  };

  // A computer car from the shipped template, on the test's slide.
  Driven SpawnAICar(const Vector3& at, TypeOfAI kind, int budget) {
    GameObject& object = Spawn(*cars.ai[0], at);
    Driven car{&object, object.GetComponent<Movements>(), object.GetComponent<AICarController>()};
    car.movements->speed = 10.f;
    car.driver->typeOfAI = kind;
    car.driver->maxJumpCount = budget;
    return car;
  }

  // A driver with its vehicle controller and flight motion, and nothing else: no body, no wheels, no collider.
  Driven BareCar(const Vector3& at) {
    GameObject& object = engine::CreateGameObject("BareCar");
    object.transform().SetPosition(at);
    auto& movements = object.AddComponent<Movements>();
    movements.isAiCar = true;
    auto& driver = object.AddComponent<AICarController>();
    driver.movements = &movements;
    // Driver, movements and flight motion refer to each other, and with no template to link them
    // the references are set by hand in both directions.
    movements.aiCarController = &driver;
    auto& flight = object.AddComponent<FlightMotion>();
    flight.movements = &movements;
    movements.flight = &flight;
    return {&object, &movements, &driver};
  }

  // A level race path along +z, `points` points `kPointSpacing` apart, closed by the three equal points.
  static void LevelPath(int points) {
    auto path = std::make_shared<TobogganGenerator::Path>();
    for (int i = 0; i < points; ++i) path->push_back({0.f, 0.f, kPointSpacing * static_cast<float>(i)});
    // With 11 points, indices 0 to 10 run from z = 0 to 100 and the two copies make 11 and 12
    // equal to 10. The copies add no length, so the path is still 100 units long.
    path->push_back(path->back());
    path->push_back(path->back());
    TobogganGenerator::TotalPath = path;
  }

  // Runs one search to its end; the index of the target found, or -1 when none was found in `frames`.
  int Search(AICarController& driver, int frames = 400) {
    // The flag is raised before the coroutine starts because its fall is the sign that the search
    // has ended. When the frames run out first, -1 is returned with the flag still up.
    driver.findingJumpOpportunity = true;
    driver.StartCoroutine(driver.FindJumpOpportunity());
    if (!engine.RunUntil([&driver] { return !driver.findingJumpOpportunity; }, frames)) return -1;
    // Rounding absorbs float error in the division: a target at z = 250 is point 25.
    return static_cast<int>(std::lround(driver.jumpTargetPosition.z / kPointSpacing));
  }
};

TEST_F(AIDriverTest, OnlyAPlanningKindWithJumpsLeftChecksForShortcutsAndTheSteeringRelaxes) {
  struct Case {
    const char* name;
    TypeOfAI kind;
    int budget;
    bool checks;
  };
  const std::vector<Case> cases = {
      {"way points only", TypeOfAI::wayPointOnly, 4, false},
      {"no jumps left", TypeOfAI::smartAI, 0, false},
      {"jumps left", TypeOfAI::dynamicJumps, 4, true},
  };
  FlatSlide(400);
  std::vector<Driven> driven;
  for (size_t i = 0; i < cases.size(); ++i) {
    driven.push_back(SpawnAICar({0.f, 0.5f, 1.f + 20.f * static_cast<float>(i)}, cases[i].kind, cases[i].budget));
    // A short delay makes a check due many times over within the 6 s run.
    driven.back().driver->jumpDelay = 0.5f;
  }
  StartRace(*driven.back().movements);
  // Set after the start, so each car has an offset to lose. By the end it must be within 0.001 of
  // the middle.
  for (const Driven& car : driven) car.movements->deviation = 0.5f;
  RunSeconds(6.f);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const AICarController& driver = *driven[i].driver;
    EXPECT_TRUE(driven[i].movements->onPath);
    EXPECT_FALSE(driver.fakeDeviation);
    // A level slide has no point below the car: a search that started never ends.
    EXPECT_EQ(driver.findingJumpOpportunity, cases[i].checks);
    EXPECT_EQ(driver.maxJumpCount, cases[i].budget);
    // For the cars that must not check, the timer has run on past 5 s, ten times the 0.5 s delay,
    // without being set back.
    if (!cases[i].checks) {
      EXPECT_GT(driver._timer, 5.f);
    }
    EXPECT_LT(std::abs(driven[i].movements->deviation), 1e-3f);
  }
}

// The path lies at y = 0, so the car's height is its drop to every point. A drop of exactly 5
// fails the strict comparison and 5.5 passes it.
TEST_F(AIDriverTest, ACandidateMustLieMoreThanFiveUnitsBelowTheCar) {
  LevelPath(61);
  for (const float height : {5.f, 5.5f}) {
    SCOPED_TRACE(height);
    Driven car = BareCar({0.f, height, 0.f});
    // The car needs its first second to initialise, and the next line makes sure it did before a
    // search relies on it.
    RunSeconds(1.1f);
    ASSERT_TRUE(car.movements->isIntialized);
    const int found = Search(*car.driver);
    EXPECT_FLOAT_EQ(car.driver->jumpDecisionHeight, 5.f);
    // A failed search costs nothing: no swerve begins and the budget stays at 4. A successful one
    // starts the swerve and spends one jump, leaving 3.
    if (height == 5.f) {
      EXPECT_EQ(found, -1);
      EXPECT_FALSE(car.driver->fakeDeviation);
      EXPECT_EQ(car.driver->maxJumpCount, 4);
      // The unsuccessful search is still waiting with its flag up, so the flag is lowered by hand
      // before the car goes.
      car.driver->findingJumpOpportunity = false;
    } else {
      EXPECT_GT(found, 0);
      EXPECT_TRUE(car.driver->fakeDeviation);
      EXPECT_EQ(car.driver->maxJumpCount, 3);
    }
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

// The cases sit on both sides of 500 units left. Above it the threshold is a whole number from 150
// to 399 whatever the distance; at or below it, the threshold lies between 0.3 of the distance and
// the whole of it, so 490 left gives 147 to 490.
TEST_F(AIDriverTest, AShortcutSkipsMoreThanTheThresholdDrawnForTheDistanceLeft) {
  struct Case {
    const char* name;
    int points;
    bool farFromFinish;
  };
  const std::vector<Case> cases = {
      {"600 units left", 61, true},
      {"510 units left", 52, true},
      {"490 units left", 50, false},
      {"300 units left", 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPath(c.points);
    Driven car = BareCar({0.f, 20.f, 0.f});
    RunSeconds(1.1f);
    const float left = car.movements->DistanceLeft();
    // 61 points span 60 gaps of 10 units, hence 600. The repeated end points add nothing.
    ASSERT_FLOAT_EQ(left, kPointSpacing * static_cast<float>(c.points - 1));
    int budget = car.driver->maxJumpCount;
    // Eight seeds sample the random threshold and the random start of the scan. Each search takes
    // one jump off the budget, which runs below zero here, so the search itself does not stop at
    // an empty budget; that check belongs to whoever starts it.
    for (uint32_t seed = 0; seed < 8; ++seed) {
      engine::Random::InitState(seed);
      const int found = Search(*car.driver);
      ASSERT_GT(found, 0);
      EXPECT_EQ(car.driver->maxJumpCount, --budget);
      const float threshold = car.driver->significantPathReduction;
      if (c.farFromFinish) {
        // Equality with its own floor shows that the far threshold is drawn as a whole number.
        EXPECT_EQ(threshold, std::floor(threshold));
        EXPECT_GE(threshold, 150.f);
        EXPECT_LE(threshold, 399.f);
      } else {
        // The small tolerance covers rounding in the product of 0.3 and the distance.
        EXPECT_GE(threshold, 0.3f * left - 1e-3f);
        EXPECT_LE(threshold, left);
      }
      // The car sits at point 0, so the skip is the target's distance along the path.
      const float skip = kPointSpacing * static_cast<float>(found);
      EXPECT_GT(skip, threshold);
      // The search scans forward from 11 to 24 points ahead: the point before the target did not qualify.
      if (found > 24) {
        EXPECT_LE(skip - kPointSpacing, threshold);
      }
    }
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

// Index 7 lies at 70 of 100 units, which leaves 30. Index 12 is the last of the 13 stored points
// and has nothing after it.
TEST_F(AIDriverTest, PathLengthsAreSummedFromAPointToTheEnd) {
  LevelPath(11);
  const Driven car = BareCar({0.f, 0.f, 0.f});
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(car.driver->CalculateRemainingPathLength(0), 100.f);
  EXPECT_FLOAT_EQ(car.driver->CalculateRemainingPathLength(7), 30.f);
  EXPECT_FLOAT_EQ(car.driver->CalculateRemainingPathLength(12), 0.f);
}

// A landing point pays when the path left from it is shorter by the skip than the path left from the car's
// waypoint, which the driver keeps summed between points: the sum follows the waypoint and the path.
TEST_F(AIDriverTest, ALandingPointIsWeighedAgainstTheCarsCurrentWaypointAndPath) {
  LevelPath(11);
  const Driven car = BareCar({0.f, 0.f, 0.f});
  RunSeconds(1.1f);
  AICarController& driver = *car.driver;
  driver.significantPathReduction = 50.f;
  // The same position is passed throughout while the answers differ, so it is the waypoint index
  // that decides.
  const Vector3 anywhere{0.f};
  car.movements->actualWaypoint = 0;  // 100 left, so a point with less than 50 left pays
  // Point 6 has 40 left and saves 60, more than the 50 required. Point 5 has 50 left and saves
  // exactly 50, which is not enough.
  EXPECT_TRUE(driver.IsJumpBeneficial(anywhere, 6));
  EXPECT_FALSE(driver.IsJumpBeneficial(anywhere, 5));
  car.movements->actualWaypoint = 3;  // 70 left
  // From 70 left, point 6 saves only 30, while point 9 has 10 left and saves 60. A sum kept from
  // waypoint 0 would wrongly accept point 6.
  EXPECT_FALSE(driver.IsJumpBeneficial(anywhere, 6));
  EXPECT_TRUE(driver.IsJumpBeneficial(anywhere, 9));
  // The same waypoint on a path twice as long: 140 left from it.
  auto stretched = std::make_shared<TobogganGenerator::Path>(*car.movements->totalPath);
  for (Vector3& point : *stretched) point *= 2.f;
  // The waypoint stays at 3 and only the path pointer changes, so a sum remembered by waypoint
  // alone would be stale. Point 6 now has 80 left and saves 60; point 5 has 100 left and saves 40.
  car.movements->totalPath = stretched;
  EXPECT_TRUE(driver.IsJumpBeneficial(anywhere, 6));
  EXPECT_FALSE(driver.IsJumpBeneficial(anywhere, 5));
}

// The step is a tenth of the sideways distance, capped at 0.1: half a unit to the left moves the
// deviation from 0.3 to 0.25, and 30 units to the right only to 0.4. A target at the origin counts
// as no target.
TEST_F(AIDriverTest, SwervingStepsTowardTheTargetsSideOnlyWhileSteeringIsAllowed) {
  struct Case {
    const char* name;
    Vector3 target;
    bool authorised;
    float change;
  };
  const std::vector<Case> cases = {
      {"far to the right", {30.f, -10.f, 40.f}, true, 0.1f},
      {"half a unit to the left", {-0.5f, -10.f, 40.f}, true, -0.05f},
      {"steering blocked", {30.f, -10.f, 40.f}, false, 0.f},
      {"no target", {0.f, 0.f, 0.f}, true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Driven car = BareCar({0.f, 0.f, 0.f});
    car.driver->jumpTargetPosition = c.target;
    car.movements->deviationModifAuthorization = c.authorised;
    car.movements->deviation = 0.3f;
    car.driver->AdjustDeviationAndRotationOnPath();
    EXPECT_NEAR(car.movements->deviation, 0.3f + c.change, 1e-5f);
    engine::Destroy(*car.object);
  }
}

// Two separate clocks are at work, both compared with half a second. flyingTime decides when
// aiming begins and landingWaitTime when landing is asked for, so either can be over without the
// other.
TEST_F(AIDriverTest, InTheAirTheDriverAimsAtItsTargetAfterFlyingStraightAndAsksToLandAfterItsDelay) {
  struct Case {
    const char* name;
    float flyingTime, landingWaitTime;
    bool aims, lands;
  };
  // Each call adds one 0.02 s step first.
  const std::vector<Case> cases = {
      {"just taken off", 0.f, 0.f, false, false},
      {"straight phase ending", 0.47f, 0.47f, false, false},
      {"past the straight phase", 0.49f, 0.2f, true, false},
      {"landing delay over", 0.49f, 0.49f, true, true},
      {"new target mid-flight", 0.f, 3.f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Driven car = BareCar({0.f, 10.f, 0.f});
    const Vector3 target{4.f, -20.f, 80.f};
    car.driver->jumpTargetPosition = target;
    // The values straddle the limit after the added step: 0.47 becomes 0.49 and is still too
    // early, while 0.49 becomes 0.51 and is past it.
    car.driver->flyingTime = c.flyingTime;
    car.driver->landingWaitTime = c.landingWaitTime;
    car.driver->ControlInAir();
    const FlightSteering& steering = car.movements->flight->steering();
    // An assertion rather than an expectation, since the lines below dereference the optional.
    ASSERT_EQ(steering.target.has_value(), c.aims);
    if (c.aims) {
      EXPECT_EQ(*steering.target, target);
    }
    ASSERT_EQ(steering.landing.has_value(), c.lands);
    if (c.lands) {
      // The driver passes on its own ray length and path layers; the reach of 3 units is what
      // separates the two heights in the landing test below.
      EXPECT_EQ(steering.landing->length, car.driver->rayDistance);
      EXPECT_EQ(steering.landing->reach, 3.f);
      EXPECT_EQ(steering.landing->layers.value, car.driver->pathLayerMask.value);
    }
    // The driver only steers: the car has not moved.
    EXPECT_EQ(car.object->transform().position(), (Vector3{0.f, 10.f, 0.f}));
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

// Heights of 2 and 4 lie on either side of the 3-unit reach. Both cars wait out the same delay,
// but only the lower one is set down.
TEST_F(AIDriverTest, LandingIsTriedOnlyAfterTheDelayAndOnlyWithinReachOfTheSlide) {
  FlatSlide(100);
  for (const float height : {2.f, 4.f}) {
    SCOPED_TRACE(height);
    const Driven car = BareCar({0.f, height, 50.f});
    RunSeconds(1.1f);
    ASSERT_TRUE(car.movements->isIntialized);
    // Hovering, so that only the landing can move it.
    car.movements->flyingSpeed = 0.f;
    car.movements->fallSpeed = 0.f;
    car.movements->onPath = false;
    // Raised by hand to show that a landing clears the swerve and a failed attempt leaves it
    // alone.
    car.driver->fakeDeviation = true;
    Movements::Moving = true;
    engine.Frame();
    // No ground trigger tells this car it is on the slide, so once down it is not driven on.
    car.movements->carIsOnTrack = false;
    // With the frame above, this makes 24 steps of 0.02 s, or 0.48 s, just short of the
    // half-second delay.
    engine.RunFrames(23);
    EXPECT_FALSE(car.movements->onPath);
    // The half-second delay ends on the 25th or 26th step, as the summed steps round.
    engine.RunFrames(2);
    EXPECT_EQ(car.movements->onPath, height < 3.f);
    EXPECT_EQ(car.driver->fakeDeviation, height >= 3.f);
    // A landed car rests half a unit above the slide, the height at which these tests also spawn
    // their cars.
    EXPECT_NEAR(car.object->transform().position().y, height < 3.f ? 0.5f : height, 1e-4f);
    // Moving is static, so it is switched off before the next car is created and has to
    // initialise.
    Movements::Moving = false;
    engine::Destroy(*car.object);
    engine.Frame();
  }
}

TEST_F(AIDriverTest, ASwerveThrowsTheCarOffTowardItsTargetAndItLandsBackOnTheSlide) {
  FlatSlide(400);
  Driven car = SpawnAICar({0.f, 0.5f, 1.f}, TypeOfAI::dynamicJumps, 4);
  // As the spawner tunes computer cars.
  car.movements->flyingSpeed = 15.f;
  car.movements->fallSpeed = 0.f;
  StartRace(*car.movements);
  RunSeconds(2.5f);
  // Half a unit to the right and 60 units ahead: the sign of x decides the side on which the car
  // leaves, and the landing is checked against that side.
  const Vector3 target{0.5f, 0.f, car.object->transform().position().z + 60.f};
  car.driver->PrepareForJump(target);
  // The body leans into the swerve and sits level again once the car is off the slide.
  float lean = 0.f;
  const engine::Transform& body = car.movements->carBody->transform();
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        const float roll = engine::Quat::EulerAngles(body.localRotation()).z;
        // The roll is read as an angle from 0 to 360, so a lean of 3 degrees the other way appears
        // as 357. Taking the smaller of the two distances treats both sides alike.
        lean = std::max(lean, std::min(roll, 360.f - roll));
        return !car.movements->onPath;
      },
      kFramesPerSecond));
  EXPECT_GT(lean, 3.f);
  EXPECT_FALSE(car.driver->fakeDeviation);
  // The car leaves the slide because its deviation has grown past the ejection threshold, not
  // through a separate jump.
  EXPECT_GT(car.movements->deviation, car.movements->ejectionThresold);
  engine.Frame();
  // A w of 1 or -1 both mean no rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(body.localRotation().w), 1.f, 1e-5f);
  ASSERT_TRUE(engine.RunUntil([&car] { return car.movements->onPath; }, 5 * kFramesPerSecond));
  // The car came down on the target's side and inside the slide's half width; a second later it
  // must still be there.
  EXPECT_GT(car.object->transform().position().x, 0.f);
  EXPECT_LT(std::abs(car.object->transform().position().x), kSlideWidth / 2.f);
  RunSeconds(1.f);
  EXPECT_TRUE(car.movements->onPath);
  EXPECT_LT(std::abs(car.object->transform().position().x), kSlideWidth / 2.f);
}

// Adds the registration that surface contacts act on: cars enter the static aiCars list, and a
// contact that ends the race takes them out of it.
class AIDriverSurfaceTest : public AIDriverTest {
 protected:
  void SetUp() override {
    AIDriverTest::SetUp();
    // A builder with nothing to build, for the list the cars unregister from.
    engine::CreateGameObject("Builder").AddComponent<TobogganGenerator>();
    engine.Frame();
    FlatSlide(100);
  }

  Driven RegisteredCar(float z) {
    Driven car = SpawnAICar({0.f, 0.5f, z}, TypeOfAI::dynamicJumps, 4);
    TobogganGenerator::aiCars.emplace_back(car.object);
    return car;
  }
};

// Finish and Water finish the car, take it off the list and remove it after a delay. Pool only
// stops it, leaving it listed and in the scene. AICar records a hit, Toboggan changes none of
// these flags, and both leave the car driving.
TEST_F(AIDriverSurfaceTest, EachSurfaceEndsTheRaceItsOwnWay) {
  struct Case {
    const char* tag;
    bool finished, pooled, removed, hit;
  };
  const std::vector<Case> cases = {
      {"Finish", true, false, true, false},     {"Water", true, false, true, false},
      {"Pool", false, true, false, false},      {"AICar", false, false, false, true},
      {"Toboggan", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Driven car = RegisteredCar(50.f);
    engine.Frame();
    // The reference reads as null once the object is gone, whereas the plain pointer in car would
    // dangle after the wait below.
    engine::Ref<GameObject> object(car.object);
    car.driver->OnCollisionCallBack(c.tag);
    EXPECT_EQ(car.driver->isFinished, c.finished);
    EXPECT_EQ(car.driver->isPooled, c.pooled);
    EXPECT_EQ(car.driver->carHit, c.hit);
    EXPECT_EQ(TobogganGenerator::aiCars.size(), c.finished ? 0u : 1u);
    EXPECT_EQ(car.driver->enabled(), !(c.finished || c.pooled));
    EXPECT_EQ(car.movements->enabled(), !(c.finished || c.pooled));
    // Just over the three seconds after which a finished car is removed.
    RunSeconds(3.1f);
    EXPECT_EQ(object.get() == nullptr, c.removed);
    // Cars that were kept are destroyed here, so the next surface starts with one registered car
    // and the expected size of 1 holds.
    if (GameObject* left = object.get()) engine::Destroy(*left);
    TobogganGenerator::aiCars.clear();
    engine.Frame();
  }
}

TEST_F(AIDriverSurfaceTest, TouchingTheFinishTwiceUnregistersOnceAndRemovesTheCarThreeSecondsAfterTheFirst) {
  // A second car on the list gives a repeated removal something to take by mistake; the check
  // below is that this one is still registered.
  const Driven other = RegisteredCar(20.f);
  const Driven car = RegisteredCar(50.f);
  engine.Frame();
  const engine::Ref<GameObject> object(car.object);
  car.driver->OnCollisionCallBack("Finish");
  RunSeconds(1.f);
  car.driver->OnCollisionCallBack("Finish");
  ASSERT_EQ(TobogganGenerator::aiCars.size(), 1u);
  EXPECT_EQ(TobogganGenerator::aiCars[0].get(), other.object);
  // 2.9 s after the first touch the car is still there, and at 3.1 s it is gone. Had the second
  // touch restarted the wait, it would have lasted until 4 s.
  RunSeconds(1.9f);
  EXPECT_NE(object.get(), nullptr);
  RunSeconds(0.2f);
  EXPECT_EQ(object.get(), nullptr);
}

TEST_F(AIDriverSurfaceTest, AJumpPadKicksTheCarUpward) {
  const Driven car = RegisteredCar(50.f);
  engine.Frame();
  auto* body = car.object->GetComponent<engine::Rigidbody>();
  // The change in speed is measured, not the speed itself, so whatever the body was already doing
  // does not count.
  const float before = body->velocity().y;
  car.driver->OnCollisionCallBack("Jump");
  engine.RunFrames(1);
  EXPECT_TRUE(car.driver->isJumping);
  // An impulse changes speed by force over mass. Half of that is required, which leaves room for
  // other effects on the body during the frame.
  EXPECT_GT(body->velocity().y - before, 0.5f * car.driver->jumpForce / body->mass());
}

TEST_F(AIDriverSurfaceTest, ReachingThePoolAfterTheFinishJumpStopsTheCarButKeepsIt) {
  const Driven car = RegisteredCar(50.f);
  engine.Frame();
  const engine::Ref<GameObject> object(car.object);
  car.driver->AICarReached();
  EXPECT_TRUE(car.driver->isPooled);
  EXPECT_FALSE(car.driver->enabled());
  EXPECT_FALSE(car.movements->enabled());
  // Longer than the three-second removal delay, so a removal started by mistake would have
  // happened by now.
  RunSeconds(4.f);
  EXPECT_NE(object.get(), nullptr);
  EXPECT_EQ(TobogganGenerator::aiCars.size(), 1u);
}

// A threshold of 1 less a margin of 0.1 gives the limit of 0.9 that both the target and the actual
// steering must respect.
TEST_F(AIDriverTest, TheWanderingDriverKeepsItsMarginFromTheEjectionThreshold) {
  GameObject& object = engine::CreateGameObject("Wanderer");
  auto& movements = object.AddComponent<Movements>();
  movements.isAiCar = true;
  movements.ejectionThresold = 1.f;
  auto& wanderer = object.AddComponent<AI>();
  wanderer._marginFromEjection = 0.1f;
  wanderer.deviationChangeTimeRange = {0.05f, 0.2f};
  wanderer.dragControl = 20.f;
  Movements::Moving = true;
  float widestTarget = 0.f;
  float widestSteering = 0.f;
  // With a new target at least every 0.2 s, 100 s bring some 500 draws or more, enough for one to
  // come close to the limit.
  for (int frame = 0; frame < 100 * kFramesPerSecond; ++frame) {
    engine.Frame();
    widestTarget = std::max(widestTarget, std::abs(wanderer._targetDeviation));
    widestSteering = std::max(widestSteering, std::abs(movements.deviation));
  }
  EXPECT_FLOAT_EQ(wanderer._maxDeviation, 0.9f);
  EXPECT_LE(widestTarget, 0.9f);
  // The lower bound keeps the test from passing with a driver that hardly steers at all.
  EXPECT_GT(widestTarget, 0.85f);
  EXPECT_LE(widestSteering, 0.9f);
}

TEST_F(AIDriverTest, ARandomLookShowsOneWheelSetAndOneWingAndPaintsFromOneEntry) {
  GameObject& object = engine::CreateGameObject("Looks");
  auto& looks = object.AddComponent<AICarRandomAddon>();
  std::vector<GameObject*> parts;
  // The first three parts serve as wheel sets and the last two as wings. All start active, so the
  // single one left showing is the component's choice.
  for (int i = 0; i < 5; ++i) parts.push_back(&engine::CreateGameObject("Part", &object.transform()));
  looks.wheels = {parts[0], parts[1], parts[2]};
  looks.wings = {parts[3], parts[4]};
  auto& body = parts[0]->AddComponent<engine::MeshRenderer>();
  auto& wing = parts[3]->AddComponent<engine::MeshRenderer>();
  looks.bodyMatSource = {&body};
  looks.wingMatSource = {&wing};
  const engine::Color red{1.f, 0.f, 0.f, 1.f}, green{0.f, 1.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
  // The second entry lists two body colours for a single body renderer, and that renderer must
  // take the first, blue. Body and wing have to match the same entry: a red body with a red wing
  // would be a mix of both and fails.
  looks.addOns = {{{red}, {green}}, {{blue, red}, {red}}};
  engine.Frame();
  const auto shown = [](const std::vector<GameObject*>& set) {
    return std::count_if(set.begin(), set.end(), [](const GameObject* part) { return part->activeSelf(); });
  };
  EXPECT_EQ(shown(looks.wheels), 1);
  EXPECT_EQ(shown(looks.wings), 1);
  const bool firstEntry = body.color == red && wing.color == green;
  const bool secondEntry = body.color == blue && wing.color == red;
  EXPECT_TRUE(firstEntry || secondEntry);
}

// The shipped computer cars carry two wheel sets, two wing models and four paints; one of each shows.
TEST_F(AIDriverTest, AShippedComputerCarWearsOneWheelSetOneWingModelAndOnePaint) {
  std::vector<engine::Color> paints;
  for (int i = 0; i < 12; ++i) {
    const Driven car = SpawnAICar({0.f, 0.5f, 5.f * static_cast<float>(i)}, TypeOfAI::wayPointOnly, 0);
    // The look is chosen when the component starts, so a frame must run before it is read.
    engine.Frame();
    const auto& looks = *car.object->GetComponent<AICarRandomAddon>();
    const auto shown = [](const std::vector<GameObject*>& set) {
      return std::count_if(set.begin(), set.end(), [](const GameObject* part) { return part->activeSelf(); });
    };
    ASSERT_EQ(looks.wheels.size(), 2u);
    ASSERT_EQ(looks.wings.size(), 2u);
    EXPECT_EQ(shown(looks.wheels), 1);
    EXPECT_EQ(shown(looks.wings), 1);
    // The car's own carWings object stays hidden, so it does not show together with the chosen
    // wing model.
    EXPECT_FALSE(car.movements->carWings->activeSelf());
    const engine::Color body = car.movements->carBody->GetComponent<engine::MeshRenderer>()->color;
    const bool listed = std::any_of(looks.addOns.begin(), looks.addOns.end(),
                                    [&](const AICarRandomAddon::CarAddOns& paint) { return paint.bodyMat[0] == body; });
    EXPECT_TRUE(listed);
    if (std::find(paints.begin(), paints.end(), body) == paints.end()) paints.push_back(body);
  }
  // Twelve cars in one colour would mean that the paint is not drawn at random.
  EXPECT_GT(paints.size(), 1u);
}

// The player's car running into a computer car's tail speeds that car up, twice as fast for a second.
TEST_F(AIDriverTest, ThePlayerTouchingAComputerCarsTailSpeedsItUpForASecond) {
  const Driven ahead = SpawnAICar({0.f, 0.5f, 10.f}, TypeOfAI::wayPointOnly, 0);
  // Spawned 20 units to the side, so nothing touches the computer car before its multiplier is
  // read.
  GameObject& player = Spawn(*cars.players[0], {-20.f, 0.5f, 10.f});
  engine.Frame();
  player.GetComponent<Movements>()->ResetLayers();
  const float before = ahead.movements->speedMultiplier;
  // Two units behind the computer car, close enough to touch its tail.
  player.transform().SetPosition({0.f, 0.5f, 8.f});
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(ahead.movements->speedMultiplier, before + 1.f);
  RunSeconds(1.f);
  // About 1.1 s after the move, the extra 1 has been taken off again and the multiplier is back at
  // the value read first.
  EXPECT_FLOAT_EQ(ahead.movements->speedMultiplier, before);
}

}  // namespace
}  // namespace game::vehicle_test
