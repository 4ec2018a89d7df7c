// The effects other parts of the game switch on the race camera.
#include "engine/scene/transform.h"
#include "game/camera/smooth_follow_camera.h"

namespace game {

void SmoothFollowCamera::Awake() { Instance = this; }

void SmoothFollowCamera::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SmoothFollowCamera::SetInitialPosition() {
  engine::GameObject* car = target.get();
  if (!car) return;
  const engine::Vector3 carPosition = car->transform().position();
  transform().SetPosition(carPosition - car->transform().forward() * orbitDistance +
                          engine::Vec3::up * orbitHeight);
  transform().LookAt(carPosition);
}

void SmoothFollowCamera::UpdateFOP(int addTo) {
  if (cam) cam->fieldOfView += static_cast<float>(addTo);
  smoothSpeed *= 4.f;
  fOP_Switched = true;
}

void SmoothFollowCamera::ResetFOP() {
  if (fOP_Switched) {
    if (cam) cam->fieldOfView = baseFOV;
    smoothSpeed *= 0.25f;
    fOP_Switched = false;
  }
  SetInitialPosition();
}

void SmoothFollowCamera::OnCameraFilterBlur_Radial(bool isOn) {
  if (CamFX_Blur_Radial) CamFX_Blur_Radial->radialBlur = isOn;
}

void SmoothFollowCamera::OnCameraFilter_Broken(bool isOn) {
  if (isOn) {
    BrokenAddSomeDelay();
    return;
  }
  if (brokenGlassImage) brokenGlassImage->SetActive(false);
  if (BrokenGlass) BrokenGlass->brokenGlass = false;
}

void SmoothFollowCamera::BrokenAddSomeDelay() {
  if (brokenGlassImage) brokenGlassImage->SetActive(true);
  if (BrokenGlass) BrokenGlass->brokenGlass = true;
}

}  // namespace game
