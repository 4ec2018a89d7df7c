/*
 * Connects a collider component to the physics world. Enabling adds it and disabling removes it;
 * changes to its shape, layer, trigger flag or material are passed on only while it has a world,
 * and otherwise just stay in its fields. The bounds and closest-point queries use the transform
 * and the derived shape's virtual methods, without asking the world.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/world_impl.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
  // Points exactly on a face count as inside.
  Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() = default;

void Collider::OnEnable() { gameObject().scene().physics().impl().Add(*this); }

void Collider::OnDisable() {
  if (state_->world) state_->world->Remove(*this);
}

void Collider::OnLayerChanged() {
  if (state_->world) state_->world->RefreshFilter(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (state_->world) state_->world->RefreshFilter(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  auto valid = [](float v, float fallback) { return std::isfinite(v) && v >= 0.f ? v : fallback; };
  // Friction -1 becomes 0.6, bounciness NaN becomes 0 and bounciness 3 is capped at 1.
  material_ = {valid(material.friction, 0.6f), std::min(valid(material.bounciness, 0.f), 1.f)};
  if (!state_->world) return;
  if (state_->inCompound) {
    state_->world->RebuildCompound(*state_->body);
  } else {
    state_->world->Refresh(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

void Collider::ShapeChanged() {
  // Set even without a world, so that a change made while disabled is not lost.
  state_->shapeDirty = true;
  if (state_->world) state_->world->Refresh(*this);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  Vector3 local, half;
  LocalBox(glm::abs(t.lossyScale()), local, half);
  Quaternion rotation = t.rotation();
  glm::mat3 turn = glm::mat3_cast(rotation);
  Vector3 extents{0.f};
  // Summing the absolute rotated axes gives the tightest box around the turned one: half sizes (1,
  // 1, 1) turned 45 degrees about Y give about (1.41, 1, 1.41).
  for (int column = 0; column < 3; ++column) extents += glm::abs(turn[column]) * half[column];
  return {t.TransformPoint(center()) + Quat::Rotate(rotation, local), extents};
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
  const Transform& t = transform();
  Vector3 origin = t.TransformPoint(center());
  Quaternion rotation = t.rotation();
  // Only rotation and position are undone here; the scale goes to the shape query, so distances
  // stay in world units.
  Vector3 local = Quat::Rotate(Quat::Inverse(rotation), worldPoint - origin);
  return origin + Quat::Rotate(rotation, ClosestPointOnShape(local, glm::abs(t.lossyScale())));
}

}  // namespace engine
