/*
 * Tests car bodies for overlap by treating each as an oriented box and looking for an axis that
 * separates the two. InsideAnotherCar picks each car's body box and compares the depth from
 * BoxPenetration with a small tolerance. RoomForCarAt is a cheaper distance test that needs no
 * boxes.
 */
#include "game/vehicle/car_clearance.h"

#include <array>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

using engine::Vector3;

// Cars pressed together by the steering's pull sink this far into each other without being inside.
constexpr float kTouchingDepth = 0.05f;  // units
constexpr float kParallelAxis = 1e-4f;

struct OrientedBox {
  Vector3 centre;
  std::array<Vector3, 3> axes;
  std::array<float, 3> half;
};

// World-space box; the absolute value keeps half sizes positive under a mirrored, negative scale.
OrientedBox BoxOf(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const Vector3 size = box.size();
  const Vector3 scale = t.lossyScale();
  return {t.TransformPoint(box.center()),
          {t.right(), t.up(), t.forward()},
          {0.5f * std::abs(size.x * scale.x), 0.5f * std::abs(size.y * scale.y), 0.5f * std::abs(size.z * scale.z)}};
}

// Half the length of the box's shadow on `axis`, which must be a unit vector for the result to be
// in units.
float Reach(const OrientedBox& box, const Vector3& axis) {
  float reach = 0.f;
  for (size_t i = 0; i < 3; ++i) reach += box.half[i] * std::abs(engine::Vector::Dot(box.axes[i], axis));
  return reach;
}

const engine::BoxCollider* BodyOf(const Movements& car) {
  for (const engine::Collider* collider : car.carBodyColliders) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) return box;
  }
  return nullptr;
}

}  // namespace

// Separating axes: the six face normals and the nine edge crossings.
float BoxPenetration(const engine::BoxCollider& a, const engine::BoxCollider& b) {
  const OrientedBox first = BoxOf(a);
  const OrientedBox second = BoxOf(b);
  const Vector3 between = second.centre - first.centre;
  float depth = std::numeric_limits<float>::infinity();
  // Returns false once a gap is found. Two aligned cars 1 unit wide with centres 0.9 apart
  // sideways give 0.5 + 0.5 - 0.9 = 0.1, which is over the touching tolerance.
  const auto overlapAlong = [&](Vector3 axis) {
    const float length = engine::Vector::Magnitude(axis);
    // Parallel edges have a cross product near zero that cannot be normalised; the face normals
    // already cover that case.
    if (length < kParallelAxis) return true;
    axis = axis * (1.f / length);
    const float overlap = Reach(first, axis) + Reach(second, axis) - std::abs(engine::Vector::Dot(between, axis));
    depth = std::min(depth, overlap);
    return overlap > 0.f;
  };
  for (size_t i = 0; i < 3; ++i) {
    if (!overlapAlong(first.axes[i]) || !overlapAlong(second.axes[i])) return 0.f;
  }
  for (const Vector3& edge : first.axes) {
    for (const Vector3& other : second.axes) {
      if (!overlapAlong(engine::Vector::Cross(edge, other))) return 0.f;
    }
  }
  return depth;
}

bool InsideAnotherCar(const Movements& car) {
  const engine::BoxCollider* body = BodyOf(car);
  if (!body) return false;
  for (const auto& object : car.gameObject().scene().objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy() || object->layer() != GameLayers::Car) continue;
    const Movements* other = object->GetComponent<Movements>();
    if (!other || other == &car) continue;
    const engine::BoxCollider* otherBody = BodyOf(*other);
    if (otherBody && BoxPenetration(*body, *otherBody) > kTouchingDepth) return true;
  }
  return false;
}

// Distance is measured between positions, and exactly `room` counts as free. Cars on every layer
// count, unlike in InsideAnotherCar.
bool RoomForCarAt(const Vector3& position, float room) {
  for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy() || !object->GetComponent<Movements>()) continue;
    if (engine::Vector::Distance(object->transform().position(), position) < room) return false;
  }
  return true;
}

}  // namespace game
