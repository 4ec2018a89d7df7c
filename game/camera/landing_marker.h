#pragma once
// Where the player's car will come down, drawn while it is in the air: the surface its present motion
// meets within a few seconds (a glide or a fall keeps a steady velocity while it lasts), or else the
// surface right below it, as its shadow. Green on the slide or the goal pool, red on the ground and the
// water, so that a glide can be steered onto the slide.
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class SmoothFollowCamera;

class LandingMarker : public engine::Component {
 public:
  engine::Ref<SmoothFollowCamera> followCamera;  // the car it follows is the one marked
  engine::Ref<engine::GameObject> marker;        // shown and placed on the surface
  std::vector<engine::Ref<engine::MeshRenderer>> tinted;
  float lookAheadSeconds = 3.f;
  float reach = 600.f;           // furthest surface below marked
  float liftOffSurface = 0.08f;  // drawn just above the surface it marks
  // Beyond this distance from the camera the marker grows with the distance, so that it reads the
  // same size on screen from high up (up to `maxScale` times).
  float trueSizeDistance = 12.f;
  float maxScale = 8.f;
  engine::Color onSlide{0.2f, 1.f, 0.35f, 0.85f};
  engine::Color offSlide{1.f, 0.25f, 0.2f, 0.85f};

  void LateUpdate() override;

 private:
  void Hide();
};

}  // namespace game
