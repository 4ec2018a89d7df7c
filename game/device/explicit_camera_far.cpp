#include "game/device/explicit_camera_far.h"

#include "engine/render/camera.h"
#include "game/save/constant.h"

namespace game {

void ExplicitCameraFar::Start() {
  // The default of -100 means no decision was made.
  if (Constant::explicitPlayerCameraFar <= 0.f) return;
  if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->farClipPlane = Constant::explicitPlayerCameraFar;
}

}  // namespace game
