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

  engine::Ref<engine::ScreenEffects> CamFX_Blur_Radial;
  engine::Ref<engine::ScreenEffects> BrokenGlass;
  engine::Ref<engine::GameObject> brokenGlassImage;  // the overlay shown on heavy hits
  engine::Ref<engine::GameObject> target;          // the followed car; its transform is read
  float distance = 5.f;
  float height = 2.f;
  float smoothSpeed = 0.125f;  // seconds
  float deviationSpeed = 15.f;
  float rotationSmoothing = 2.f;
  engine::Ref<engine::Camera> cam;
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
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartOrbiting();
  void CancleObit();
  engine::Routine CompleteOrbitAndPosition();
  void SmoothLookAt();

  void SetInitialPosition();
  void UpdateFOP(int addTo);
  void ResetFOP();
  void OnCameraFilterBlur_Radial(bool isOn);
  void OnCameraFilter_Broken(bool isOn);
  void BrokenAddSomeDelay();

 private:
  // Where the race follow wants the camera: behind and above the car, pulled in when the view is blocked.
  engine::Vector3 FollowPosition(const engine::Transform& car) const;
  void TurnToward(const engine::Vector3& carPosition, float fraction);

  engine::ListenerId gameStartListener_ = 0;
};

}  // namespace game
