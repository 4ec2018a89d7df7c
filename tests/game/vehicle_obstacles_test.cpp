// The track-side pieces: shrinking and pushing obstacles, props and the cars' prop pusher, hurdle sets,
// and the premade levels' spots filled with them.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "game/save/player_pref.h"
#include "game/track/premade_levels_json.h"
#include "game/vehicle/bumper.h"
#include "game/vehicle/collision_force_applier.h"
#include "game/vehicle/hurdles.h"
#include "game/vehicle/jump_trigger.h"
#include "game/vehicle/obstacle.h"
#include "game/vehicle/obstacle_force.h"
#include "game/vehicle/track_pieces.h"
#include "track_slide_helpers.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// Puts floating boxes, props and hurdle sets into small hand-made scenes and checks how the track
// pieces react, then builds the premade levels and checks that their spots are filled. Simple
// boxes tagged as the player's car replace real cars, so contacts depend only on position,
// velocity and tag. Most obstacle tests run a frame after creating a piece and before disturbing
// it, then let time pass and look at transforms, velocities or component fields. The hurdle tests
// work through activation instead: switching a set on makes it roll its chances.
class ObstaclesTest : public VehicleScene {
 protected:
  // A floating box that stands for a car: no wheels, no gravity, tagged as the player's car.
  GameObject& Mover(const Vector3& at, const Vector3& velocity, const Vector3& size = {1.f, 0.6f, 2.f}) {
    GameObject& mover = engine::CreateGameObject("Mover");
    mover.SetTag(std::string(GameTags::Player));
    mover.transform().SetPosition(at);
    mover.AddComponent<engine::BoxCollider>().SetSize(size);
    // Without gravity or wheels the box keeps its height and velocity until something touches it,
    // so a change in its motion comes from the piece under test.
    auto& body = mover.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return mover;
  }

  // As the level builder places it: on a spot on the slide's surface.
  GameObject& PropAt(PropItems item, const Vector3& spot) {
    GameObject& marker = engine::CreateGameObject("Spot_prop");
    marker.transform().SetPosition(spot);
    return engine::Instantiate(TrackPieces::Prop(item), &marker.transform());
  }

  // The centre is the middle of the top face, not of the box: the box is 1 unit high and is
  // lowered by half of that. A centre at y = -5 gives a box around -5.5 with its top at -5.
  GameObject& Floor(std::string_view tag, const Vector3& centre, int layer = 0) {
    GameObject& floor = engine::CreateGameObject(std::string(tag));
    floor.SetTag(std::string(tag));
    floor.SetLayer(layer);
    floor.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 10.f});
    floor.transform().SetPosition(centre - Vector3{0.f, 0.5f, 0.f});
    return floor;
  }
};

TEST_F(ObstaclesTest, AShrinkingObstacleReachesZeroScaleStaysThereAndIsHiddenAfterItsEffects) {
  GameObject& piece = engine::Instantiate(TrackPieces::ShrinkingObstacle(), {0.f, 0.f, 0.f}, engine::Quat::identity);
  const Obstacle& obstacle = *piece.GetComponent<Obstacle>();
  GameObject& crate = *obstacle.obstacle;
  engine.RunFrames(1);
  // Inside the trigger, beside the crate.
  GameObject& mover = Mover({0.62f, 0.5f, 0.f}, engine::Vec3::zero, {0.05f, 0.05f, 0.05f});
  engine.RunFrames(2);
  EXPECT_TRUE(obstacle.dustParticle->gameObject().activeSelf());
  EXPECT_TRUE(obstacle.hitParticle->isPlaying());

  // The crate loses its full scale in about one second: near 0.5 after half a second, and zero by
  // 0.5 + 0.7 = 1.2 seconds, when it is hidden as well.
  RunSeconds(0.5f);
  EXPECT_NEAR(crate.transform().localScale().x, 0.5f, 0.05f);
  EXPECT_TRUE(crate.activeSelf());
  RunSeconds(0.7f);
  EXPECT_EQ(crate.transform().localScale(), engine::Vec3::zero);
  EXPECT_FALSE(crate.activeSelf());

  // Driving in again restarts the shrink on a crate that has nothing left.
  mover.transform().SetPosition({5.f, 0.5f, 0.f});
  // The mover has to be outside for a few frames, so that moving it back counts as a new entry
  // into the trigger.
  engine.RunFrames(2);
  mover.transform().SetPosition({0.62f, 0.5f, 0.f});
  RunSeconds(0.5f);
  EXPECT_EQ(crate.transform().localScale(), engine::Vec3::zero);
}

TEST_F(ObstaclesTest, OnlyThePlayersCarShrinksAnObstacle) {
  GameObject& piece = engine::Instantiate(TrackPieces::ShrinkingObstacle(), {0.f, 0.f, 0.f}, engine::Quat::identity);
  engine.RunFrames(1);
  // The tag is changed before the next frame runs, so the obstacle meets this mover only as an AI
  // car.
  Mover({0.62f, 0.5f, 0.f}, engine::Vec3::zero, {0.05f, 0.05f, 0.05f}).SetTag(std::string(GameTags::AICar));
  RunSeconds(0.5f);
  EXPECT_EQ(piece.GetComponent<Obstacle>()->obstacle->transform().localScale(), engine::Vec3::one);
}

TEST_F(ObstaclesTest, APushingObstacleShovesACarBackFromThePointOfContact) {
  engine::Instantiate(TrackPieces::PushingObstacle(), {0.f, 0.f, 3.f}, engine::Quat::identity);
  GameObject& car = Mover({0.f, 0.4f, 0.f}, {0.f, 0.f, 5.f});
  ASSERT_TRUE(engine.RunUntil([&] { return car.GetComponent<engine::Rigidbody>()->velocity().z < 0.f; }, 50));
  // The car came in at +5, so a value below -4 shows that it was thrown back and not merely
  // stopped.
  EXPECT_LT(car.GetComponent<engine::Rigidbody>()->velocity().z, -4.f);
}

TEST_F(ObstaclesTest, EachPropKindTakesItsShareOfTheCarsSpeed) {
  GameObject& car = Mover({0.f, 0.5f, 0.f}, engine::Vec3::zero);
  auto& pusher = car.AddComponent<CollisionForceApplier>();
  engine.RunFrames(1);
  // Components of 3 and 4 give a speed of 5, so the result has to come from the length of the
  // velocity and not from its forward part.
  car.GetComponent<engine::Rigidbody>()->SetVelocity({3.f, 0.f, 4.f});
  struct Case {
    const char* prop;
    float impulse;  // 5 units a second times the multiplier of 2 times the prop's weight
  };
  // Each expected value is 5 * 2 * weight, which makes the weights 0.5 for the cone, 1.5 for the
  // barrel and 1 for the other three names.
  for (const Case& c : std::array<Case, 5>{
           {{"Football", 10.f}, {"Cone", 5.f}, {"Barrel", 15.f}, {"BowlingPin", 10.f}, {"Anvil", 10.f}}}) {
    EXPECT_NEAR(pusher.CalculateForceBasedOnObject(c.prop), c.impulse, 1e-4f) << c.prop;
  }
}

TEST_F(ObstaclesTest, ACarDrivingIntoPropsThrowsTheHeavierKindsHarder) {
  Floor("Ground", engine::Vec3::zero);
  std::array<float, 3> speeds{};
  // Ordered from lightest to heaviest, because the final checks compare neighbours in the speeds
  // array.
  const std::array<PropItems, 3> kinds{PropItems::Cone, PropItems::Football, PropItems::Barrel};
  for (size_t k = 0; k < kinds.size(); ++k) {
    // Gives the kinds separate lanes at x = -3, 0 and 3.
    const float x = 3.f * static_cast<float>(k) - 3.f;
    GameObject& prop = PropAt(kinds[k], {x, 0.f, 2.f});
    // Lets the prop come to rest on the ground first, so the speed measured later comes from the
    // hit.
    engine.RunFrames(10);
    GameObject& car = Mover({x, 0.4f, 0.f}, {0.f, 0.f, 5.f});
    car.GetComponent<engine::Rigidbody>()->SetMass(1000.f);  // as heavy as the car templates
    car.AddComponent<CollisionForceApplier>();
    const auto& body = *prop.GetComponent<engine::Rigidbody>();
    // Stops soon after the prop starts to move forward, so the speed is taken close to the hit,
    // before friction and rolling change it much.
    ASSERT_TRUE(engine.RunUntil([&] { return body.velocity().z > 1.f; }, 50)) << ToString(kinds[k]);
    speeds[k] = engine::Vector::Magnitude(body.velocity());
    engine::Destroy(car);
    engine::Destroy(prop);
    engine.RunFrames(1);
  }
  // Carried by the heavy body alone, a prop would leave at no more than the car's 5 units a second.
  EXPECT_GT(speeds[0], 5.f);
  EXPECT_GT(speeds[1], speeds[0]);
  EXPECT_GT(speeds[2], speeds[1]);
}

TEST_F(ObstaclesTest, APropStandsUpRightOnATiltedSlide) {
  GameObject& slope = Floor(GameTags::Toboggan, engine::Vec3::zero, GameLayers::Toboggan);
  slope.transform().SetRotation(engine::Quat::Euler(0.f, 0.f, 20.f));
  // The floor turns about its box centre, half a unit below its top, so the surface at x = 0 stays
  // close to y = 0 and this spot hangs roughly half a unit above it.
  GameObject& prop = PropAt(PropItems::Cone, {0.f, 0.5f, 0.f});
  engine.RunFrames(1);
  // A prop left upright in world space would be 20 degrees off, far outside the half degree
  // allowed.
  EXPECT_NEAR(engine::Vector::Angle(prop.transform().up(), slope.transform().up()), 0.f, 0.5f);
}

TEST_F(ObstaclesTest, APropKnockedOntoTheGroundComesBackASecondLater) {
  Floor(GameTags::Toboggan, engine::Vec3::zero, GameLayers::Toboggan);
  // The floors are 10 units wide, so this one covers x from 15 to 25 and does not touch the slide
  // piece, which ends at x = 5.
  Floor(GameTags::Finish, {20.f, 0.f, 0.f});
  GameObject& prop = PropAt(PropItems::Cone, engine::Vec3::zero);
  engine.RunFrames(1);
  const Vector3 home = prop.GetComponent<PropItemScript>()->initialPosition;
  prop.transform().SetPosition({20.f, 0.3f, 0.f});
  // Brackets the one-second wait: after 0.8 seconds the prop must still be away, after 0.8 + 0.5 =
  // 1.3 it must be home. The velocity check then makes sure it is resting there and not still
  // carrying speed from the fall.
  RunSeconds(0.8f);
  EXPECT_GT(engine::Vector::Distance(prop.transform().position(), home), 10.f);
  RunSeconds(0.5f);
  EXPECT_LT(engine::Vector::Distance(prop.transform().position(), home), 0.1f);
  EXPECT_LT(engine::Vector::Magnitude(prop.GetComponent<engine::Rigidbody>()->velocity()), 0.5f);
}

// A ball and a barrel would roll down the slide's slope: they wait on their spots for a car, and once
// back from the ground they wait again.
TEST_F(ObstaclesTest, PropsThatWouldRollWaitOnTheirSpotsUntilACarKnocksThem) {
  GameObject& slope = Floor(GameTags::Toboggan, engine::Vec3::zero, GameLayers::Toboggan);
  slope.transform().SetRotation(engine::Quat::Euler(10.f, 0.f, 0.f));
  Floor(GameTags::Finish, {20.f, -5.f, 0.f});
  for (const PropItems kind : {PropItems::Football, PropItems::Barrel}) {
    SCOPED_TRACE(ToString(kind));
    // Half a unit up in the floor's own frame is the middle of its top face, so the spot lies on
    // the surface although the slope is tilted.
    GameObject& prop = PropAt(kind, slope.transform().TransformPoint({0.f, 0.5f, 0.f}));
    const auto& body = *prop.GetComponent<engine::Rigidbody>();
    engine.RunFrames(1);
    const Vector3 home = prop.transform().position();
    RunSeconds(3.f);
    EXPECT_LT(engine::Vector::Distance(prop.transform().position(), home), 1e-3f);

    prop.transform().SetPosition({20.f, -4.f, 0.f});
    // Four seconds cover the drop of about a unit, the wait on the ground and some time back on
    // the spot. A prop that came home but was free to roll would have left the 0.05 tolerance by
    // then.
    RunSeconds(4.f);
    EXPECT_LT(engine::Vector::Distance(prop.transform().position(), home), 0.05f);

    // The box is 2 units long, so its front starts 2 units short of the prop's centre; at 5 units
    // a second it arrives within 0.4 seconds, well inside the second that follows.
    GameObject& car = Mover(home + Vector3{0.f, 0.f, -3.f}, {0.f, 0.f, 5.f});
    RunSeconds(1.f);
    EXPECT_GT(engine::Vector::Distance(prop.transform().position(), home), 0.25f);
    EXPECT_FALSE(body.IsSleeping());
    engine::Destroy(car);
    engine::Destroy(prop);
    engine.RunFrames(1);
  }
}

TEST_F(ObstaclesTest, ThePlayersCarInTheBackBumperZoneDoublesTheCarriersSpeedForASecond) {
  GameObject& carrier = engine::CreateGameObject("Carrier");
  auto& own = carrier.AddComponent<Movements>();
  // Set explicitly so that doubling gives exactly 2 and the return to 1 can be told apart from a
  // leftover boost.
  own.speedMultiplier = 1.f;
  GameObject& zone = engine::CreateGameObject("BackBumper", &carrier.transform());
  zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  auto& bumper = zone.AddComponent<Bumper>();
  bumper.type = BumperType::BackBumper;
  bumper.movementsComponent = &own;
  engine.RunFrames(1);

  Mover({0.f, 0.f, 0.f}, engine::Vec3::zero, {0.2f, 0.2f, 0.2f});
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(own.speedMultiplier, 2.f);
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(own.speedMultiplier, 1.f);
}

// The nudge is read from the steering block it causes, not from a change of position. The cases
// cover a harder swerve by the other car, a tie and a softer one; the tie must not nudge, so the
// comparison is strict.
TEST_F(ObstaclesTest, ASideBumperNudgesItsCarOnlyWhenTheOtherCarSwervesHarder) {
  struct Case {
    float entering, own;  // absDeviationAcceleration of the entering car and of the bumper's car
    bool nudged;
  };
  for (const Case& c : std::array<Case, 3>{{{1.f, 0.f, true}, {0.f, 0.f, false}, {0.f, 1.f, false}}}) {
    SCOPED_TRACE(std::to_string(c.entering) + " against " + std::to_string(c.own));
    GameObject& carrier = engine::CreateGameObject("Carrier");
    auto& own = carrier.AddComponent<Movements>();
    own.absDeviationAcceleration = c.own;
    auto& other = engine::CreateGameObject("Other").AddComponent<Movements>();
    other.absDeviationAcceleration = c.entering;
    auto& bumper = carrier.AddComponent<Bumper>();
    bumper.type = BumperType::LeftBumper;
    bumper.movementsComponent = &own;
    engine.RunFrames(1);
    // Called directly, so the case depends on the two acceleration values alone and needs no
    // colliders or contact.
    bumper.SideBumper(&other);
    // Steering changes are blocked until the next physics step.
    EXPECT_EQ(!own.deviationModifAuthorization, c.nudged);
    engine.RunFrames(2);
    EXPECT_TRUE(own.deviationModifAuthorization);
  }
}

class HurdlesTest : public VehicleScene {
 protected:
  Hurdles& Set(int hurdles, int global, int local) {
    GameObject& root = engine::CreateGameObject("Hurdles");
    // The root is switched off before the component is added, so no roll happens until a test
    // activates the set, by which time the chances and the hurdle list are filled in.
    root.SetActive(false);
    auto& set = root.AddComponent<Hurdles>();
    set.chanceOfGlobalHurdle = global;
    set.chanceOfLocalHurdle = local;
    for (int i = 0; i < hurdles; ++i) set.hurdles.push_back(&engine::CreateGameObject("Hurdle", &root.transform()));
    return set;
  }
  // Turning the set off first makes the next line a real activation, and so a fresh roll, even if
  // the set was already on. On an inactive set the first call changes nothing and one roll still
  // follows.
  static void Reactivate(Hurdles& set) {
    set.gameObject().SetActive(false);
    set.gameObject().SetActive(true);
  }
  static int Shown(const Hurdles& set) {
    return static_cast<int>(
        std::count_if(set.hurdles.begin(), set.hurdles.end(), [](const GameObject* h) { return h->activeSelf(); }));
  }
};

TEST_F(HurdlesTest, ASetShowsAboutFourTimesInFiveAndEachOfItsHurdlesAsOften) {
  // The fixed seed makes the rolls repeat from run to run, so the tolerances below cannot fail by
  // chance now and then.
  engine::Random::InitState(11);
  Hurdles& set = Set(3, 80, 80);
  constexpr int kRolls = 3000;
  int setsShown = 0;
  int hurdlesShown = 0;
  for (int roll = 0; roll < kRolls; ++roll) {
    Reactivate(set);
    const int shown = Shown(set);
    // A set that passes its own roll but loses all three hurdles counts as not shown. That is why
    // the expected share is 0.798 * (1 - 0.202^3), about 0.791, and not 0.798.
    setsShown += shown > 0;
    hurdlesShown += shown;
  }
  // A roll of 1 to 99 under 80: 79 in 99, twice over for a hurdle.
  EXPECT_NEAR(setsShown / static_cast<float>(kRolls), 0.798f * (1.f - 0.202f * 0.202f * 0.202f), 0.03f);
  EXPECT_NEAR(hurdlesShown / static_cast<float>(3 * kRolls), 0.798f * 0.798f, 0.03f);
  // The many activations must not have changed the stored chance, which would have skewed the
  // later rolls.
  EXPECT_EQ(set.chanceOfGlobalHurdle, 80);
}

TEST_F(HurdlesTest, TheChancesAtTheirLimitsShowNothingOrEverything) {
  struct Case {
    int global, local, shown;
  };
  // A roll from 1 to 99 has to be below the chance, so 100 always passes, while 1 fails just like
  // 0 because the lowest roll is not below it. Both chances must pass for a hurdle to show, so a
  // zero in either hides everything.
  for (const Case& c : std::array<Case, 4>{{{0, 100, 0}, {100, 0, 0}, {100, 100, 3}, {1, 100, 0}}}) {
    SCOPED_TRACE(std::to_string(c.global) + "/" + std::to_string(c.local));
    Hurdles& set = Set(3, c.global, c.local);
    for (int roll = 0; roll < 50; ++roll) {
      Reactivate(set);
      EXPECT_EQ(Shown(set), c.shown);
    }
  }
}

TEST_F(HurdlesTest, AfterLevelTenEveryActivationRaisesTheSetsChanceByHalf) {
  for (int level : {10, 11}) {
    SCOPED_TRACE(level);
    PlayerPref::SetLevelNumber(level);
    Hurdles& set = Set(2, 80, 80);
    set.gameObject().SetActive(true);
    const int first = set.chanceOfGlobalHurdle;
    Reactivate(set);
    // The raise is written back into the field and therefore compounds: 80 * 1.5 = 120 on the
    // first activation, 120 * 1.5 = 180 on the second. Level 10 itself is still unraised.
    EXPECT_EQ(first, level > 10 ? 120 : 80);
    EXPECT_EQ(set.chanceOfGlobalHurdle, level > 10 ? 180 : 80);
  }
}

TEST_F(HurdlesTest, DisableAllHidesEveryHurdle) {
  Hurdles& set = Set(3, 100, 100);
  set.gameObject().SetActive(true);
  // Chances of 100 guarantee that all three hurdles are up first; otherwise the check after
  // DisableAll could pass without it doing anything.
  ASSERT_EQ(Shown(set), 3);
  set.DisableAll();
  EXPECT_EQ(Shown(set), 0);
}

class PremadeSpotsTest : public slide_test::SlideScene {};

TEST_F(PremadeSpotsTest, EveryPremadeSpotGetsItsPieceAndTheTutorialSpotsStayEmpty) {
  engine::JsonReader reader{std::string(kPremadeLevelsFile)};
  const PremadeLevels premade = LoadPremadeLevels(kPremadeLevelsPath, slide_test::ShippedCatalogue(), reader);
  ASSERT_FALSE(premade.levels.empty());
  int obstacles = 0, pushers = 0, props = 0, hurdles = 0, kickers = 0;
  for (const PremadeLevel& level : premade.levels) {
    SCOPED_TRACE(level.name);
    const BuiltLevel built = BuildPremadeLevel(engine::SceneManager::GetActiveScene(), level, templates);
    for (const TobogganModule* module : built.modules) {
      const engine::Transform* spots = module->transform().Find("Spots");
      ASSERT_NE(spots, nullptr);
      for (const engine::Transform* spot : spots->children()) {
        // Drops the five characters of the "Spot_" prefix, so "Spot_prop" is parsed as "prop".
        const std::optional<SpotKind> kind = ParseSpotKind(spot->gameObject().name().substr(5));
        ASSERT_TRUE(kind.has_value()) << spot->gameObject().name();
        if (*kind == SpotKind::tutorialSwipe || *kind == SpotKind::tutorialFlight) {
          EXPECT_EQ(spot->childCount(), 0);
          continue;
        }
        ASSERT_EQ(spot->childCount(), 1) << spot->gameObject().name();
        const GameObject& piece = spot->GetChild(0)->gameObject();
        switch (*kind) {
          case SpotKind::obstacle:
            // An obstacle spot may hold either the shrinking or the pushing kind, so both are
            // counted and the totals are checked after the loop, instead of demanding one kind at
            // each spot.
            obstacles += piece.GetComponent<Obstacle>() != nullptr;
            pushers += piece.GetComponent<ObstacleForce>() != nullptr;
            break;
          case SpotKind::prop:
            EXPECT_TRUE(piece.CompareTag(GameTags::Prop));
            props += piece.GetComponent<PropItemScript>() != nullptr;
            break;
          case SpotKind::hurdle: hurdles += piece.GetComponent<Hurdles>() != nullptr; break;
          case SpotKind::jumpKicker:
            kickers +=
                piece.GetComponent<JumpTrigger>() != nullptr && piece.GetComponent<engine::Collider>()->isTrigger();
            break;
          default: break;
        }
      }
    }
    // Removes this level and runs a frame before the next is built, so the levels do not pile up
    // in the same scene.
    engine::Destroy(*built.root);
    engine.Frame();
  }
  // Every kind of piece turns up somewhere on the shipped levels, both kinds of obstacle among them.
  EXPECT_GT(obstacles, 0);
  EXPECT_GT(pushers, 0);
  EXPECT_GT(props, 0);
  EXPECT_GT(hurdles, 0);
  EXPECT_GT(kickers, 0);
}

}  // namespace
}  // namespace game::vehicle_test
