#pragma once
// The gameplay scene's camera: one orbit around the player's car before the race, then a damped follow
// from behind and above that pulls in when the view is blocked and widens as the car swerves. While the
// car is off the slide the camera rises and tilts down, so the player sees the slide below to land on;
// however fast the car turns or speeds, it stays near the middle of the picture. Other parts of the game
// switch its radial blur, its broken-glass overlay and a temporary zoom-out.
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
  engine::Ref<engine::GameObject> target;            // the followed car; its transform is read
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
  // The view while the car is in the air: high above and behind it, looking down past it at what lies
  // below (the slide it may land on and its landing marker), the car kept in the upper half.
  float flightDistance = 6.f;
  float flightHeight = 10.f;
  float flightLookAhead = 2.f;
  float flightLookBelow = 16.f;
  float flightBlendSeconds = 0.6f;
  // The car is never further off the middle of the view than this, nor further from the camera.
  float maxOffCentreDegrees = 15.f;
  float maxFollowDistance = 14.f;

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
  engine::Vector3 FollowPosition(const engine::Transform& car, float back, float up) const;
  void TurnToward(const engine::Vector3& carPosition, float fraction);
  // Turns toward `lookAt` and keeps the car within `maxOffCentreDegrees` of the view's middle.
  void FrameTarget(const engine::Vector3& lookAt, const engine::Vector3& carPosition, float fraction);
  bool CarInTheAir() const;

  engine::ListenerId gameStartListener_ = 0;
  float flightView_ = 0.f;  // 0 on the slide, 1 in the air
};

}  // namespace game
