#pragma once
// A view of the world from its object's pose: it looks along the object's forward (+Z) with +Y up and
// +X to the right of the picture. Scale plays no part.
#include <glm/mat4x4.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class Scenes;

class Camera final : public Component {
 public:
  // Out-of-range values fall back to these when the matrices are built.
  static constexpr float kDefaultFieldOfView = 60.f;
  static constexpr float kDefaultNear = 0.3f;
  static constexpr float kDefaultFar = 1000.f;
  static constexpr Color kSky{0.55f, 0.78f, 0.95f, 1.f};

  float fieldOfView = kDefaultFieldOfView;  // vertical, degrees, between 1 and 179
  float nearClipPlane = kDefaultNear;
  float farClipPlane = kDefaultFar;
  Color backgroundColor = kSky;

  // World to eye space in GL's right-handed convention (the eye looks down -Z).
  glm::mat4 worldToCameraMatrix() const;
  // Eye to clip space for a picture `aspect` (width over height) wide; depth in GL's -1..1 range.
  glm::mat4 projectionMatrix(float aspect) const;
  // Pixels from the lower-left corner of a Screen-sized picture; z is the distance in front of the
  // camera, negative behind it.
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  // The enabled camera tagged "MainCamera" on an active object of the loaded scenes, else the first
  // enabled one; null when there is none.
  static Camera* main();
  static Camera* FindMain(Scenes& scenes);
};

}  // namespace engine
