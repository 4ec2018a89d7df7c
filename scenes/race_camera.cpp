/*
 * Assembles the camera object for a race and connects its follow controller to what it drives: the
 * screen effects, a broken glass object and a landing marker. The controller is added after the
 * effects and the glass, because it takes pointers to both, and before the marker, which refers
 * back to it.
 */
#include "scenes/race_camera.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/ring_mesh.h"
#include "engine/render/screen_effects.h"
#include "game/camera/landing_marker.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/device/explicit_camera_far.h"

namespace scenes {
namespace {

// About a car's length across: a ring with a dot in its middle.
constexpr float kMarkerRingInner = 1.1f;
constexpr float kMarkerRingOuter = 1.5f;
constexpr float kMarkerDot = 0.35f;

void BuildLandingMarker(engine::Scene& scene, game::SmoothFollowCamera& follow) {
  engine::GameObject& marker = scene.CreateGameObject("LandingMarker");
  auto& landing = marker.AddComponent<game::LandingMarker>();
  // The marker's component stays on the outer object and only this child is hidden, so the
  // component remains active while nothing is drawn.
  engine::GameObject& shape = scene.CreateGameObject("Shape", &marker.transform());
  landing.followCamera = follow;
  landing.marker = shape;
  // An inner radius of 0 closes the ring into a disc, so one mesh function makes both shapes. Each
  // renderer is also listed in `tinted`.
  for (const auto& [name, mesh] : {std::pair{"Ring", engine::RingMesh(kMarkerRingInner, kMarkerRingOuter)},
                                   std::pair{"Dot", engine::RingMesh(0.f, kMarkerDot)}}) {
    auto& renderer = scene.CreateGameObject(name, &shape.transform()).AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::make_shared<const engine::RenderMesh>(mesh);
    landing.tinted.emplace_back(renderer);
  }
  shape.SetActive(false);
}

}  // namespace

engine::GameObject& BuildRaceCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<game::ExplicitCameraFar>();
  auto& effects = camera.AddComponent<engine::ScreenEffects>();
  engine::GameObject& brokenGlass = scene.CreateGameObject("BrokenGlass", &camera.transform());
  brokenGlass.SetActive(false);
  auto& follow = camera.AddComponent<game::SmoothFollowCamera>();
  // The blur and the broken glass are two fields but one ScreenEffects component; only the glass
  // image is a separate object, and it starts hidden.
  follow.CamFX_Blur_Radial = &effects;
  follow.BrokenGlass = &effects;
  follow.brokenGlassImage = &brokenGlass;
  follow.allowedDeviation = true;
  BuildLandingMarker(scene, follow);
  return camera;
}

}  // namespace scenes
