/*
 * Builds the matrices that turn world positions into a GL picture, and finds the camera to draw
 * with. WorldToScreenPoint runs a point through both matrices in turn, view then projection, so
 * its answer follows the same corrected field of view and clip planes that projectionMatrix gives
 * a renderer.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& pose = transform();
  glm::mat4 worldToLocal =
      glm::mat4_cast(Quat::Inverse(pose.rotation())) * glm::translate(glm::mat4(1.f), -pose.position());
  // Our forward is +Z, GL's eye looks down -Z: mirroring Z turns the left-handed frame into GL's.
  return glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}) * worldToLocal;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // NaN fails these comparisons too, so it also falls back. A near plane of 800 with a far plane
  // of 10 gives max(1000, 1600) = 1600, which keeps far beyond near.
  float fov = fieldOfView >= 1.f && fieldOfView <= 179.f ? fieldOfView : kDefaultFieldOfView;
  float nearPlane = nearClipPlane > 0.f ? nearClipPlane : kDefaultNear;
  float farPlane = farClipPlane > nearPlane ? farClipPlane : std::max(kDefaultFar, nearPlane * 2.f);
  if (!(aspect > 0.f) || !std::isfinite(aspect)) aspect = 1.f;
  return glm::perspective(fov * Mathf::Deg2Rad, aspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.f);
  glm::vec4 clip = projectionMatrix(width / height) * eye;
  // A point level with the camera has w near 0; the substitute avoids dividing by zero.
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * width, (clip.y / w * 0.5f + 0.5f) * height, -eye.z};
}

Camera* Camera::main() {
  Engine* engine = Engine::current();
  return engine ? FindMain(engine->scenes()) : nullptr;
}

Camera* Camera::FindMain(Scenes& scenes) {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  scenes.ForEachLoaded([&](Scene& scene) {
    for (const auto& object : scene.objects()) {
      // This leaves only the current scene's callback; later scenes stop here at their first
      // object.
      if (tagged) return;
      if (object->isDestroyed() || !object->activeInHierarchy()) continue;
      Camera* camera = object->GetComponent<Camera>();
      if (!camera || !camera->enabled()) continue;
      if (object->CompareTag("MainCamera")) tagged = camera;
      if (!first) first = camera;
    }
  });
  return tagged ? tagged : first;
}

}  // namespace engine
