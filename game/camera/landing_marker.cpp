#include "game/camera/landing_marker.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

// Below this speed the car's motion says nothing about where it is heading.
constexpr float kMovingSpeed = 0.5f;  // units per second

bool LandsWell(const engine::RaycastHit& hit) {
  const engine::Collider* collider = hit.collider.get();
  return collider && (collider->CompareTag(GameTags::Toboggan) || collider->CompareTag(GameTags::Pool));
}

}  // namespace

void LandingMarker::LateUpdate() {
  const SmoothFollowCamera* view = followCamera.get();
  const Movements* car = view ? view->carMovement.get() : nullptr;
  const engine::GameObject* followed = view ? view->target.get() : nullptr;
  engine::GameObject* shown = marker.get();
  if (!shown) return;
  if (!car || !followed || !Movements::Moving || !car->enabled() || car->onPath || car->finished) return Hide();

  // The probe that lands the car sees these surfaces: the slide, and for the player the ground and water.
  const engine::Vector3 from = followed->transform().position();
  engine::RaycastHit hit;
  engine::Vector3 direction = engine::Vec3::down;
  bool found = false;
  if (const engine::Rigidbody* body = car->carRigidbody) {
    const engine::Vector3 velocity = body->velocity();
    const float speed = engine::Vector::Magnitude(velocity);
    if (speed > kMovingSpeed) {
      direction = velocity / speed;
      found = engine::Physics::Raycast(from, direction, hit, speed * lookAheadSeconds, car->layerMask.value);
    }
  }
  if (!found) {
    direction = engine::Vec3::down;
    found = engine::Physics::Raycast(from, direction, hit, reach, car->layerMask.value);
  }
  if (!found) return Hide();
  // A slide's mesh is one-sided; the side the car comes from is the one to draw on.
  if (engine::Vector::Dot(hit.normal, direction) > 0.f) hit.normal = -hit.normal;

  shown->SetActive(true);
  shown->transform().SetPosition(hit.point + hit.normal * liftOffSurface);
  shown->transform().SetRotation(engine::Quat::FromToRotation(engine::Vec3::up, hit.normal));
  const float away = engine::Vector::Distance(view->transform().position(), hit.point);
  shown->transform().SetLocalScale(engine::Vector3(engine::Mathf::Clamp(away / trueSizeDistance, 1.f, maxScale)));
  const engine::Color tint = LandsWell(hit) ? onSlide : offSlide;
  for (const engine::Ref<engine::MeshRenderer>& ref : tinted) {
    if (engine::MeshRenderer* renderer = ref.get()) renderer->color = tint;
  }
}

void LandingMarker::Hide() {
  if (engine::GameObject* shown = marker.get(); shown && shown->activeSelf()) shown->SetActive(false);
}

}  // namespace game
