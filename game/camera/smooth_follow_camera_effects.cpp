// The effects other parts of the game switch on the race camera.
#include "engine/scene/transform.h"
#include "game/camera/smooth_follow_camera.h"

namespace game {

// The camera that woke last is the one other code reaches through Instance.
void SmoothFollowCamera::Awake() { Instance = this; }

void SmoothFollowCamera::OnDestroy() {
  // A camera destroyed after a newer one woke must not clear the newer one's pointer.
  if (Instance == this) Instance = nullptr;
}

void SmoothFollowCamera::SetInitialPosition() {
  engine::GameObject* car = target.get();
  if (!car) return;
  const engine::Vector3 carPosition = car->transform().position();
  // Uses the orbit's distance and height, not the follow's, and jumps there without damping. The
  // orbit compares its later positions with this spot.
  transform().SetPosition(carPosition - car->transform().forward() * orbitDistance + engine::Vec3::up * orbitHeight);
  transform().LookAt(carPosition);
}

void SmoothFollowCamera::UpdateFOP(int addTo) {
  if (engine::Camera* view = cam.get()) view->fieldOfView += static_cast<float>(addTo);
  // smoothSpeed is a damping time, so a larger value makes the follow looser: 0.125 s becomes 0.5
  // s until ResetFOP multiplies by 0.25.
  smoothSpeed *= 4.f;
  fOP_Switched = true;
}

void SmoothFollowCamera::ResetFOP() {
  // Without the flag, a reset with no earlier zoom-out would cut the damping time to a quarter.
  // The reposition below runs either way.
  if (fOP_Switched) {
    if (engine::Camera* view = cam.get()) view->fieldOfView = baseFOV;
    smoothSpeed *= 0.25f;
    fOP_Switched = false;
  }
  SetInitialPosition();
}

void SmoothFollowCamera::OnCameraFilterBlur_Radial(bool isOn) {
  if (engine::ScreenEffects* effects = CamFX_Blur_Radial.get()) effects->radialBlur = isOn;
}

void SmoothFollowCamera::OnCameraFilter_Broken(bool isOn) {
  if (isOn) {
    // Switches on within this call, with no wait.
    BrokenAddSomeDelay();
    return;
  }
  // The overlay and the screen effect are checked separately, so either may be absent while the
  // other is still switched off.
  if (engine::GameObject* overlay = brokenGlassImage.get()) overlay->SetActive(false);
  if (engine::ScreenEffects* effects = BrokenGlass.get()) effects->brokenGlass = false;
}

// The overlay object marks the state; the cracks themselves are drawn by the camera's screen effects.
void SmoothFollowCamera::BrokenAddSomeDelay() {
  if (engine::GameObject* overlay = brokenGlassImage.get()) overlay->SetActive(true);
  if (engine::ScreenEffects* effects = BrokenGlass.get()) effects->brokenGlass = true;
}

}  // namespace game
