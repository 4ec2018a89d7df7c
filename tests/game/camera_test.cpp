// The race camera's orbit, follow and zoom, and the small scene cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/find_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/camera/camera_follow.h"
#include "game/camera/landing_marker.h"
#include "game/camera/player_camera.h"
#include "game/camera/rotate_unscale.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/common/game_layers.h"
#include "game/race_ui/in_game_ui.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "scenes/race_camera.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;  // the headless frame step
// IsCoroutineRunning looks the routine up by this string, so it has to match the name the follow
// runs it under. With a stale name, the two checks that it is no longer running would pass for
// nothing.
constexpr const char* kOrbitRoutine = "CompleteOrbitAndPosition";

// Compares axis by axis, so the distance between the points may be up to about 1.7 times the
// tolerance. A tolerance of 0 demands equal coordinates; the tests of an idle or stopped camera
// use that.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Leaves height out, so the orbit's radius can be checked apart from its height above the car.
float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The gameplay scene's camera object and a car of the test's own: a box tagged like the player's car, its
// steering value on a separate, inert controller.
class CameraScene : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs, so its active scene is there to build
  // into. The camera has no car yet: each test calls AddCar when it wants one, and the test
  // without a target depends on that.
  void SetUp() override {
    camera = &scenes::BuildRaceCamera(engine::SceneManager::GetActiveScene());
    follow = camera->GetComponent<SmoothFollowCamera>();
    view = camera->GetComponent<engine::Camera>();
  }
  // The flag is static and outlives the fixture; left true, it would have the next test begin with
  // the race already running.
  void TearDown() override { Movements::Moving = false; }

  // The tag and collider matter to the camera's line-of-sight check, the pose to where "behind the
  // car" lies. The forward vector must not be zero, as it gives the rotation.
  GameObject& AddCar(const Vector3& at, const Vector3& forward) {
    GameObject& car = engine::CreateGameObject("Car");
    car.SetTag("Player");
    car.AddComponent<engine::BoxCollider>().SetSize({1.f, 0.6f, 2.f});
    car.transform().SetPositionAndRotation(at, engine::Quat::LookRotation(forward));
    GameObject& controller = engine::CreateGameObject("Controller");
    movements = &controller.AddComponent<Movements>();
    // While disabled, the controller still holds the values that tests write by hand, such as
    // deviation.
    movements->SetEnabled(false);
    follow->target = car;
    follow->carMovement = movements;
    return car;
  }

  // The car's controller as it is during a race, but with no race path to drive along: it only holds
  // the flight state the camera reads.
  void EnableController() {
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>();
    movements->SetEnabled(true);
  }

  // The start tap: the orbit ends and the follow takes over once the race runs.
  void StartRace() {
    // Both steps are needed. The event alone only ends the orbit and leaves the camera standing,
    // as StartTapEndsTheOrbitForGood shows; the follow also needs Moving.
    InGameUI::GameStart.Invoke();
    Movements::Moving = true;
  }

  // Rounds because 0.02 has no exact binary form and truncating the quotient could drop a frame: 3
  // s gives 150 frames.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Declared first and so destroyed last. The pointers below only borrow objects from its scene,
  // and movements stays null until AddCar.
  engine::Engine engine;
  GameObject* camera = nullptr;
  SmoothFollowCamera* follow = nullptr;
  engine::Camera* view = nullptr;
  Movements* movements = nullptr;
};

// The name also becomes the test's suffix, so it must be unique and a valid identifier part. The
// tag is read only when wall is true.
struct WallCase {
  std::string name;
  bool wall;
  std::string tag;
  Vector3 expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WallCase; failures then print the row's name instead of raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class FollowWallTest : public CameraScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(FollowWallTest, OnlyAnUntaggedBlockerPullsTheCameraIn) {
  const WallCase& c = GetParam();
  AddCar(Vector3(0.f), engine::Vec3::forward);
  if (c.wall) {
    // Across the line from the follow position (0, 2, -5) to the car.
    GameObject& wall = engine::CreateGameObject("Blocker");
    wall.SetTag(c.tag);
    // The midpoint between (0, 2, -5) and the car at the origin is (0, 1, -2.5), where the box is
    // centred. It reaches from y 0.75 to 1.25, so the sight line runs through it.
    wall.AddComponent<engine::BoxCollider>().SetSize({4.f, 0.5f, 0.2f});
    wall.transform().SetPosition({0.f, 1.f, -2.5f});
  }
  engine.Frame();
  StartRace();
  RunSeconds(3.f);
  ExpectNear(camera->transform().position(), c.expected, 0.02f);
  // The car stands at the origin, so the negated camera position is already the direction to it.
  const Vector3 towardCar = engine::Vector::Normalized(-camera->transform().position());
  ExpectNear(camera->transform().forward(), towardCar, 0.02f);
}

// The last two rows use the same box and differ only in its tag. The computer's car must leave the
// camera at the open-view pose, while the untagged wall brings it from 5 behind to 3.
INSTANTIATE_TEST_SUITE_P(Camera, FollowWallTest,
                         ::testing::Values(WallCase{"OpenView", false, "", {0.f, 2.f, -5.f}},
                                           WallCase{"UntaggedWall", true, "Untagged", {0.f, 0.f, -3.f}},
                                           WallCase{"ComputerCar", true, "AICar", {0.f, 2.f, -5.f}}),
                         [](const auto& row) { return row.param.name; });

TEST_F(CameraScene, FieldOfViewFollowsTheSwerveUpToTheSlideEdge) {
  AddCar(Vector3(0.f), engine::Vec3::forward);
  engine.Frame();
  StartRace();
  struct Case {
    float deviation;
    float fieldOfView;
  };
  // The expected view is 60 plus 30 per unit of deviation, with the sign ignored and the deviation
  // capped at 1: 0.5 gives 75, and both 2.5 and -3 give 90. The rows share one scene, so each
  // starts from the view the last one settled on, which tests narrowing as well as widening.
  for (const Case c : {Case{0.5f, 75.f}, Case{-1.f, 90.f}, Case{2.5f, 90.f}, Case{0.f, 60.f}, Case{-3.f, 90.f}}) {
    movements->deviation = c.deviation;
    RunSeconds(1.f);
    EXPECT_NEAR(view->fieldOfView, c.fieldOfView, 0.01f) << "deviation " << c.deviation;
  }
}

TEST_F(CameraScene, InTheAirTheCameraRisesAndLooksDownAheadOfTheCarThenComesBack) {
  AddCar(Vector3(0.f), engine::Vec3::forward);
  EnableController();
  engine.Frame();
  StartRace();
  movements->onPath = false;
  RunSeconds(3.f);
  ExpectNear(camera->transform().position(), {0.f, follow->flightHeight, -follow->flightDistance}, 0.02f);
  // A point relative to the car, which sits at the origin; subtracting the camera's position turns
  // it into a viewing direction.
  const Vector3 aheadAndBelow{0.f, -follow->flightLookBelow, follow->flightLookAhead};
  ExpectNear(camera->transform().forward(), engine::Vector::Normalized(aheadAndBelow - camera->transform().position()),
             0.02f);
  movements->onPath = true;
  RunSeconds(3.f);
  ExpectNear(camera->transform().position(), {0.f, 2.f, -5.f}, 0.02f);
}

// A tight spiral at nitro speed: the car turns faster than the damped follow can swing round.
TEST_F(CameraScene, TheCarStaysNearTheMiddleOfTheViewOnATightFastTurn) {
  GameObject& car = AddCar(Vector3(0.f), engine::Vec3::forward);
  engine.Frame();
  StartRace();
  // At 22 units/s on a radius of 6 the car turns about 3.67 rad/s, or 4.2 degrees a frame, and
  // covers some 1.7 turns in the 150 frames.
  const float radius = 6.f;
  const float speed = 22.f;
  float worstAngle = 0.f;
  float worstDistance = 0.f;
  for (int frame = 0; frame < 150; ++frame) {
    // The path starts at the origin heading +Z and circles the point (6, 0) in x and z while
    // sinking 0.5 a second. The heading (sin, 0, cos) is the horizontal tangent of that circle, so
    // the car always faces along its motion.
    const float angle = speed / radius * kFrame * static_cast<float>(frame);
    const Vector3 at{radius * (1.f - std::cos(angle)), -0.5f * static_cast<float>(frame) * kFrame,
                     radius * std::sin(angle)};
    car.transform().SetPositionAndRotation(at, engine::Quat::LookRotation({std::sin(angle), 0.f, std::cos(angle)}));
    // The car moves before the frame runs, so the camera is measured after it has had a chance to
    // react to this position.
    engine.Frame();
    const Vector3 toCar = car.transform().position() - camera->transform().position();
    worstAngle = std::max(worstAngle, engine::Vector::Angle(camera->transform().forward(), toCar));
    worstDistance = std::max(worstDistance, engine::Vector::Magnitude(toCar));
  }
  EXPECT_LE(worstAngle, follow->maxOffCentreDegrees + 0.5f);
  EXPECT_LE(worstDistance, follow->maxFollowDistance + 0.01f);
}

// The marker sits on whatever the car would come down on, coloured by whether that lands it well.
TEST_F(CameraScene, TheLandingMarkerShowsWhereTheCarInTheAirComesDown) {
  GameObject& car = AddCar({0.f, 20.f, 0.f}, engine::Vec3::forward);
  EnableController();
  movements->layerMask = engine::LayerMask{(1 << GameLayers::Toboggan) | (1 << GameLayers::Water)};
  // Each box is 1 high and centred at y 0, so its top lies at 0.5, the height the marker is
  // expected above. With a width of 10, the slide covers x -5 to 5 and the water 15 to 25; x 60
  // misses both.
  const auto surface = [](const char* tag, int layer, float x) {
    GameObject& box = engine::CreateGameObject(tag);
    box.SetTag(tag);
    box.SetLayer(layer);
    box.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 10.f});
    box.transform().SetPosition({x, 0.f, 0.f});
  };
  surface("Toboggan", GameLayers::Toboggan, 0.f);
  surface("Water", GameLayers::Water, 20.f);
  auto* landing = engine::FindObjectOfType<LandingMarker>();
  ASSERT_NE(landing, nullptr);
  GameObject* marker = landing->marker.get();
  ASSERT_NE(marker, nullptr);
  engine::MeshRenderer* ring = landing->tinted.front().get();
  engine.Frame();
  StartRace();

  engine.Frame();
  EXPECT_FALSE(marker->activeSelf()) << "on the slide there is nothing to mark";
  movements->onPath = false;
  engine.Frame();
  ASSERT_TRUE(marker->activeSelf());
  ExpectNear(marker->transform().position(), {0.f, 0.5f + landing->liftOffSurface, 0.f}, 1e-3f);
  EXPECT_EQ(ring->color, landing->onSlide);
  car.transform().SetPosition({20.f, 20.f, 0.f});
  engine.Frame();
  ExpectNear(marker->transform().position(), {20.f, 0.5f + landing->liftOffSurface, 0.f}, 1e-3f);
  EXPECT_EQ(ring->color, landing->offSlide);
  car.transform().SetPosition({60.f, 20.f, 0.f});
  engine.Frame();
  EXPECT_FALSE(marker->activeSelf()) << "nothing below";

  // Moving, the car comes down where its motion takes it: over the slide now, on the water then.
  car.transform().SetPosition({0.f, 20.f, 0.f});
  // From y 20 down to 0.5 at 10 a second takes 1.95 s, in which the car drifts 19.5 along x and
  // reaches the water. Gravity is off to keep the path straight, so whatever the body moves during
  // the frame stays on the same line and the landing point holds.
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({10.f, -10.f, 0.f});
  movements->carRigidbody = &body;
  engine.Frame();
  ASSERT_TRUE(marker->activeSelf());
  ExpectNear(marker->transform().position(), {19.5f, 0.5f + landing->liftOffSurface, 0.f}, 0.5f);
  EXPECT_EQ(ring->color, landing->offSlide);
}

TEST_F(CameraScene, FieldOfViewStaysWhereItWasWithoutTheSwerveOption) {
  AddCar(Vector3(0.f), engine::Vec3::forward);
  follow->allowedDeviation = false;
  engine.Frame();
  StartRace();
  // With the option on, this deviation would widen the view to 90.
  movements->deviation = 1.f;
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(view->fieldOfView, 60.f);
  follow->UpdateFOP(10);
  RunSeconds(1.f);
  EXPECT_FLOAT_EQ(view->fieldOfView, 70.f);
}

TEST_F(CameraScene, ZoomOutIsUndoneOnceAndSnapsToTheStartPose) {
  const Vector3 carAt{3.f, 1.f, 4.f};
  AddCar(carAt, engine::Vec3::right);
  engine.Frame();
  InGameUI::GameStart.Invoke();

  // No frame runs between these calls and their checks, so the effects must be immediate. The zoom
  // adds 10 to the view and multiplies smoothSpeed by four.
  follow->UpdateFOP(10);
  EXPECT_FLOAT_EQ(view->fieldOfView, 70.f);
  EXPECT_FLOAT_EQ(follow->smoothSpeed, 0.5f);
  EXPECT_TRUE(follow->fOP_Switched);
  follow->ResetFOP();
  EXPECT_FLOAT_EQ(view->fieldOfView, 60.f);
  EXPECT_FLOAT_EQ(follow->smoothSpeed, 0.125f);
  EXPECT_FALSE(follow->fOP_Switched);
  // The start pose is 15 behind the car and 15 above it. This car faces +X, so behind means -X:
  // (3, 1, 4) becomes (-12, 16, 4).
  ExpectNear(camera->transform().position(), carAt + Vector3(-15.f, 15.f, 0.f), 1e-4f);
  ExpectNear(camera->transform().forward(), engine::Vector::Normalized(Vector3(15.f, -15.f, 0.f)), 1e-4f);

  // A second zoom-out before the reset stays partly in effect: the reset divides only once.
  follow->UpdateFOP(10);
  // smoothSpeed goes 0.125, 0.5, 2, and the single division by four leaves 0.5, while the field of
  // view still returns to 60.
  follow->UpdateFOP(10);
  follow->ResetFOP();
  EXPECT_FLOAT_EQ(view->fieldOfView, 60.f);
  EXPECT_FLOAT_EQ(follow->smoothSpeed, 0.5f);
}

// Frames from the first until the camera leaves the orbit circle; each orbit frame is checked on the way.
int OrbitFrames(engine::Engine& engine, const GameObject& camera, const Vector3& carAt) {
  float previousAngle = 0.f;
  for (int frame = 1; frame <= 400; ++frame) {
    engine.Frame();
    const Vector3 at = camera.transform().position();
    // The circle has a radius of 15 and lies 15 above the car. Either measure drifting off means
    // the orbit is over, and the frame before was the last one on it.
    const bool onCircle =
        std::abs(HorizontalDistance(at, carAt) - 15.f) < 1e-3f && std::abs(at.y - carAt.y - 15.f) < 1e-3f;
    if (!onCircle) return frame - 1;
    float angle = std::atan2(at.x - carAt.x, at.z - carAt.z) * engine::Mathf::Rad2Deg;
    // atan2 measures from +Z towards +X and jumps from 180 to -180 halfway round: after 180, a
    // reading of -177.6 becomes 182.4. previousAngle keeps the unwrapped value, so the rest of the
    // lap is lifted too; the 1 degree of slack keeps rounding from triggering it.
    if (angle < previousAngle - 1.f) angle += 360.f;
    // A lap takes 3 s, which is 2.4 degrees a frame.
    EXPECT_NEAR(angle, frame * kFrame / 3.f * 360.f, 0.05f) << "frame " << frame;
    EXPECT_NEAR(engine::Vector::Angle(camera.transform().forward(), carAt - at), 0.f, 0.1f);
    previousAngle = angle;
  }
  // The camera was still on the circle after 400 frames, or 8 s.
  return -1;
}

TEST_F(CameraScene, OneOrbitCirclesTheCarThenSettlesFurtherBackThanTheFollow) {
  const Vector3 carAt{2.f, 0.f, 3.f};
  AddCar(carAt, engine::Vec3::back);
  // This car faces -Z, so its start pose lies at +Z, where the orbit begins; it is met again only
  // after a full lap.
  EXPECT_NEAR(OrbitFrames(engine, *camera, carAt) * kFrame, follow->orbitDuration, 1.5f * kFrame);
  // The flag stays set past the circle, until the camera has settled at its resting place 8 behind
  // the car and 2 above.
  EXPECT_TRUE(follow->isOrbiting);

  ASSERT_TRUE(engine.RunUntil([this] { return !follow->isOrbiting; }, 300));
  EXPECT_LE(engine::Vector::Distance(camera->transform().position(), carAt + Vector3(0.f, 2.f, 8.f)), 0.01f);
  EXPECT_FALSE(follow->IsCoroutineRunning(kOrbitRoutine));
}

TEST_F(CameraScene, OrbitStopsEarlyWhenItPassesItsStartPose) {
  // Behind a car facing +Z lies the far side of the circle, reached halfway round.
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  const Vector3 carAt{0.f, 0.f, 0.f};
  AddCar(carAt, engine::Vec3::forward);
  // The start pose is at 180 degrees, which 2.4 degrees a frame reaches in 75 frames.
  EXPECT_NEAR(OrbitFrames(engine, *camera, carAt) * kFrame, follow->orbitDuration / 2.f, 1.5f * kFrame);
  EXPECT_TRUE(log.Contains("Returned to start position, stopping orbit."));
}

TEST_F(CameraScene, WithoutATargetTheOrbitWaitsAndTheFollowIsIdle) {
  // With Moving set, only the missing target can be what keeps the follow idle.
  Movements::Moving = true;
  RunSeconds(2.f);
  ExpectNear(camera->transform().position(), Vector3(0.f), 0.f);
  EXPECT_TRUE(follow->isOrbiting);
  EXPECT_TRUE(follow->IsCoroutineRunning(kOrbitRoutine));

  Movements::Moving = false;
  AddCar({0.f, 0.f, 0.f}, engine::Vec3::back);
  // The wait polls every 0.1 s: the orbit begins within that and a frame.
  EXPECT_TRUE(engine.RunUntil([this] { return camera->transform().position().y > 14.f; }, 6));
}

TEST_F(CameraScene, StartTapEndsTheOrbitForGood) {
  AddCar({0.f, 0.f, 0.f}, engine::Vec3::back);
  const int listeners = InGameUI::GameStart.listenerCount();
  RunSeconds(0.5f);
  InGameUI::GameStart.Invoke();
  const Vector3 stoppedAt = camera->transform().position();
  // Asking for a new orbit after the tap must have no effect.
  follow->StartOrbiting();
  RunSeconds(1.f);
  ExpectNear(camera->transform().position(), stoppedAt, 0.f);
  // The orbit was cut off before its end, so the flag stays true; it does not tell whether the
  // routine is running.
  EXPECT_TRUE(follow->isOrbiting);
  EXPECT_FALSE(follow->IsCoroutineRunning(kOrbitRoutine));

  camera->SetActive(false);
  // Deactivating the camera must remove its own subscription and no other.
  EXPECT_EQ(InGameUI::GameStart.listenerCount(), listeners - 1);
}

TEST(CameraHelpers, RotateUnscaleTurnsWhileTheGameIsPaused) {
  engine::Engine engine;
  GameObject& spinner = engine::CreateGameObject("Spinner");
  auto& rotate = spinner.AddComponent<RotateUnscale>();
  rotate.rotateAngle = {0.f, 45.f, 0.f};
  rotate.speed = 2.f;
  engine::Time::SetTimeScale(0.f);
  // The first frame's turn is kept out of the measurement by reading the angle after it.
  engine.RunFrames(1);
  const float before = spinner.transform().eulerAngles().y;
  engine.RunFrames(25);
  // 45 degrees times speed 2 is 90 a second, and 25 frames of 0.02 s make half a second, hence 45.
  EXPECT_NEAR(spinner.transform().eulerAngles().y - before, 45.f, 0.01f);
}

TEST(CameraHelpers, SceneCamerasReachTheirGoalPoses) {
  engine::Engine engine;
  GameObject& target = engine::CreateGameObject("Target");
  target.transform().SetPositionAndRotation({4.f, 1.f, 6.f}, engine::Quat::Euler(0.f, 30.f, 0.f));
  GameObject& spot = engine::CreateGameObject("PlaceHolder");
  spot.transform().SetPosition({0.f, 5.f, -4.f});

  auto& follow = engine::CreateGameObject("Follow").AddComponent<CameraFollow>();
  follow.placeHolder = spot;
  follow.target = target;
  auto& trailing = engine::CreateGameObject("Trailing").AddComponent<PlayerCamera>();
  trailing.target = target;

  // The cameras approach their goals gradually; 2000 frames, or 40 s, let them come within the
  // small tolerances. One must reach the placeholder while facing the target, the other must take
  // on the target's own position and rotation.
  engine.RunFrames(2000);
  ExpectNear(follow.transform().position(), spot.transform().position(), 1e-3f);
  const Vector3 towardTarget = engine::Vector::Normalized(target.transform().position() - spot.transform().position());
  ExpectNear(follow.transform().forward(), towardTarget, 1e-3f);
  ExpectNear(trailing.transform().position(), target.transform().position(), 1e-3f);
  EXPECT_LT(engine::Quat::Angle(trailing.transform().rotation(), target.transform().rotation()), 0.1f);
}

}  // namespace
}  // namespace game
