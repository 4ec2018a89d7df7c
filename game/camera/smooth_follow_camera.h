#pragma once
// The gameplay scene's camera: one orbit around the player's car before the race, then a damped follow
// from behind and above that pulls in when the view is blocked and widens as the car swerves. Other
// parts of the game switch its radial blur, its broken-glass overlay and a temporary zoom-out.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/screen_effects.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class Movements;

class SmoothFollowCamera : public engine::Component {
 public:
  inline static SmoothFollowCamera* Instance = nullptr;

  engine::ScreenEffects* CamFX_Blur_Radial = nullptr;
  engine::ScreenEffects* BrokenGlass = nullptr;
  engine::GameObject* brokenGlassImage = nullptr;  // the overlay shown on heavy hits
  engine::Ref<engine::GameObject> target;          // the followed car; its transform is read
  float distance = 5.f;
  float height = 2.f;
  float smoothSpeed = 0.125f;  // seconds
  float deviationSpeed = 15.f;
  float rotationSmoothing = 2.f;
  engine::Camera* cam = nullptr;
  float baseFOV = 60.f;
  float maxFOV = 90.f;
  engine::Ref<Movements> carMovement;
  bool allowedDeviation = false;
  engine::Vector3 currentVelocity{0.f};
  float orbitDistance = 15.f;
  float orbitHeight = 15.f;
  float orbitDuration = 3.f;
  bool isOrbiting = false;
  float wallRayDistance = 10.f;
  float minDistanceFromWall = 2.f;
  engine::LayerMask wallLayerMask{};
  int linecastSegmentCount = 5;
  bool fOP_Switched = false;
  float stopThreshold = 0.1f;

  void Awake() override;
  void OnDestroy() override;

  void SetInitialPosition();
  void UpdateFOP(int addTo);
  void ResetFOP();
  void OnCameraFilterBlur_Radial(bool isOn);
  void OnCameraFilter_Broken(bool isOn);
  void BrokenAddSomeDelay();
};

}  // namespace game
