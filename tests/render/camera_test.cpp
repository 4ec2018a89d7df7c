/*
 * Checks how a Camera turns world points into screen pixels, what projection it builds from
 * settings it cannot use, and which camera Camera::main() picks. The fixture gives each test its
 * own Engine, so no camera is left over from an earlier test. The screen size is set through a
 * static call, so SetUp sets it again before each test; the expected pixels are worked out from
 * the same two constants.
 */
#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetResolution(kWidth, kHeight); }

  // Adds a new object to the active scene on each call, so cameras pile up within a test. The view
  // table can live with that because it asks the returned camera directly, not Camera::main().
  Camera& MakeCamera(const Vector3& position, const Vector3& euler) {
    GameObject& object = engine.scenes().active().CreateGameObject("Camera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
  }

  Engine engine;
};

enum class Where { Centre, RightHalf, LeftHalf, UpperHalf, LowerHalf, Behind };

// The point is in world space, not relative to the camera.
struct ViewCase {
  const char* name;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Vector3 point;
  Where expected;
};

// Every row rests on the turn as well as the axis: at yaw 90 the camera looks along +X, so {10, 0,
// -3} is 10 ahead and 3 to the right, and must land beyond x = 641.
TEST_F(CameraTest, ViewMapsTheWorldsAxesOntoThePicture) {
  const ViewCase cases[] = {
      {"ahead on +Z", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, Where::Centre},
      {"+X is right", {0, 0, 0}, {0, 0, 0}, {3, 0, 10}, Where::RightHalf},
      {"-X is left", {0, 0, 0}, {0, 0, 0}, {-3, 0, 10}, Where::LeftHalf},
      {"+Y is up", {0, 0, 0}, {0, 0, 0}, {0, 3, 10}, Where::UpperHalf},
      {"-Y is down", {0, 0, 0}, {0, 0, 0}, {0, -3, 10}, Where::LowerHalf},
      {"-Z is behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, Where::Behind},
      {"moved camera, ahead", {5, 2, -20}, {0, 0, 0}, {5, 2, 0}, Where::Centre},
      {"yaw 90 looks along +X", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, Where::Centre},
      {"yaw 90 has -Z on its right", {0, 0, 0}, {0, 90, 0}, {10, 0, -3}, Where::RightHalf},
      {"yaw 180 has -X on its right", {0, 0, 0}, {0, 180, 0}, {-3, 0, -10}, Where::RightHalf},
      {"pitch 30 down sees ahead above the centre", {0, 0, 0}, {30, 0, 0}, {0, 0, 10}, Where::UpperHalf},
      {"pitch 90 down looks along -Y", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, Where::Centre},
      {"pitch 90 down has +Z at the top", {0, 10, 0}, {90, 0, 0}, {0, 0, 3}, Where::UpperHalf},
      {"roll 90 puts +Y on the right", {0, 0, 0}, {0, 0, 90}, {0, 3, 10}, Where::RightHalf},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler);
    const Vector3 p = camera.WorldToScreenPoint(c.point);
    switch (c.expected) {
      case Where::Centre:
        EXPECT_NEAR(p.x, kWidth / 2.f, 0.5f);
        EXPECT_NEAR(p.y, kHeight / 2.f, 0.5f);
        EXPECT_GT(p.z, 0.f);
        break;
      // The half checks leave a pixel around the centre out and set no outer limit, so a point
      // past the picture's edge still counts as on that side.
      case Where::RightHalf:
        EXPECT_GT(p.x, kWidth / 2.f + 1.f);
        EXPECT_GT(p.z, 0.f);
        break;
      case Where::LeftHalf:
        EXPECT_LT(p.x, kWidth / 2.f - 1.f);
        EXPECT_GT(p.z, 0.f);
        break;
      case Where::UpperHalf:
        EXPECT_GT(p.y, kHeight / 2.f + 1.f);
        EXPECT_GT(p.z, 0.f);
        break;
      case Where::LowerHalf:
        EXPECT_LT(p.y, kHeight / 2.f - 1.f);
        EXPECT_GT(p.z, 0.f);
        break;
      // Only the sign of the depth is checked; x and y mean nothing for a point behind the camera.
      case Where::Behind: EXPECT_LT(p.z, 0.f); break;
    }
  }
}

TEST_F(CameraTest, ScreenPointFollowsTheFieldOfViewAndDistance) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.fieldOfView = 90.f;
  // At 90 degrees the top edge is as far up as the point is ahead.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 10, 10}).y, kHeight, 0.5f);
  // z is the distance ahead in world units, not a depth squeezed into 0 to 1.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 42}).z, 42.f, 1e-3f);
  // Half of 30 degrees puts the top edge 10 * tan(15) = 2.68 up, so a point 2 up lands near y =
  // 629, above the 540 asked for. At 90 degrees it would be only 432.
  camera.fieldOfView = 30.f;
  EXPECT_GT(camera.WorldToScreenPoint({0, 2, 10}).y, kHeight * 0.75f);
}

TEST_F(CameraTest, ProjectionFallsBackOnValuesItCannotUse) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Taken before any field is touched, so it holds the default projection that the fallbacks must
  // match.
  const glm::mat4 good = camera.projectionMatrix(16.f / 9.f);
  struct Bad {
    const char* name;
    float fov, nearPlane, farPlane, aspect;
  };
  const Bad cases[] = {
      {"zero field of view", 0.f, Camera::kDefaultNear, Camera::kDefaultFar, 16.f / 9.f},
      {"straight angle", 180.f, Camera::kDefaultNear, Camera::kDefaultFar, 16.f / 9.f},
      {"NaN field of view", NAN, Camera::kDefaultNear, Camera::kDefaultFar, 16.f / 9.f},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    camera.fieldOfView = c.fov;
    camera.nearClipPlane = c.nearPlane;
    camera.farClipPlane = c.farPlane;
    // The fallback is computed from constants, so optimised builds may differ in the last bit.
    const glm::mat4 m = camera.projectionMatrix(c.aspect);
    // EXPECT_NEAR fails on NaN, so a NaN that reached the matrix would be caught here too.
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(m[i][j], good[i][j], 1e-6f) << i << "," << j;
    }
  }
  // The loop left NaN in the field of view; with a usable one back, only the near plane is in
  // question.
  camera.fieldOfView = Camera::kDefaultFieldOfView;
  for (float nearPlane : {0.f, -1.f}) {
    camera.nearClipPlane = nearPlane;
    const glm::mat4 m = camera.projectionMatrix(1.f);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m[i][j]));
    }
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), &first);
  Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  // Enabled again first, so that the inactive object alone must rule the tagged camera out.
  tagged.SetEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
}  // namespace engine
