/*
 * Turns the spline point found by UpdateOnPathMovement into sideways velocity and rotation for the
 * body. The wanted sideways move comes from the mouse or from deviation, and
 * ApplyLateralStickiness weighs it against the car's offset from the path.
 */
#include "engine/core/time.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::Vector3;

namespace {

// Zero when the axis is too short to define a direction.
Vector3 ProjectOnAxis(const Vector3& v, const Vector3& axis) {
  const float lengthSquared = engine::Vector::SqrMagnitude(axis);
  if (lengthSquared < engine::Mathf::Epsilon) return engine::Vec3::zero;
  return axis * (engine::Vector::Dot(v, axis) / lengthSquared);
}

}  // namespace

void Movements::ApplyLateralStickiness(const Vector3& desiredPosition, const Vector3& userLateralMovement) {
  const Path& path = *totalPath;
  const Vector3 direction = engine::Vector::Normalized(path[actualWaypoint + 1] - path[actualWaypoint]);
  const Vector3 lateral = engine::Vector::Cross(direction, engine::Vec3::up);
  const Vector3 offset = ProjectOnAxis(carRigidbody->position() - desiredPosition, lateral);
  // A car 2 units right of the path with a wanted move of 0.5 to the right gets a correction of
  // 1.5 to the left. Motion along the path is untouched, and on a vertical stretch lateral is
  // zero, so there is no correction.
  const Vector3 correction = ProjectOnAxis(userLateralMovement - offset, lateral);
  carRigidbody->SetVelocity(carRigidbody->velocity() + correction);
}

void Movements::ApplyRotationTowardsMovementDirection(const Vector3& currentPosition, int pointIndex, float localT) {
  // Looks half a segment ahead of the spline point, not of the car, so the heading follows the
  // curve even when the car is off to one side.
  const Vector3 ahead = CalculateCatmullRomPosition(pointIndex, std::min(localT + 0.5f, 2.f));
  const Vector3 heading = engine::Vector::Normalized(ahead - currentPosition);
  if (engine::Vector::SqrMagnitude(heading) < 1e-10f) return;
  const engine::Quaternion target = engine::Quat::LookRotation(heading, engine::Vec3::up);
  carRigidbody->SetRotation(
      engine::Quat::Slerp(carRigidbody->rotation(), target, engine::Time::deltaTime() * rotationSpeed));
}

Vector3 Movements::GetUserLateralMovement() const {
  return transform().right() * InputManager::MouseX * lateralSpeed * engine::Time::unscaledDeltaTime();
}

Vector3 Movements::GetUserLateralMovementAI() const {
  const Vector3 move = transform().right() * deviation * lateralSpeed * engine::Time::fixedDeltaTime();
  return engine::Vector::ClampMagnitude(move, maxLateralDeviation);
}

}  // namespace game
