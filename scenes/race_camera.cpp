#include "scenes/race_camera.h"

#include "engine/render/camera.h"
#include "engine/render/screen_effects.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/device/explicit_camera_far.h"

namespace scenes {

engine::GameObject& BuildRaceCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<game::ExplicitCameraFar>();
  auto& effects = camera.AddComponent<engine::ScreenEffects>();
  engine::GameObject& brokenGlass = scene.CreateGameObject("BrokenGlass", &camera.transform());
  brokenGlass.SetActive(false);
  auto& follow = camera.AddComponent<game::SmoothFollowCamera>();
  follow.CamFX_Blur_Radial = &effects;
  follow.BrokenGlass = &effects;
  follow.brokenGlassImage = &brokenGlass;
  follow.allowedDeviation = true;
  return camera;
}

}  // namespace scenes
