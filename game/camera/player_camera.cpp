/*
 * Each physics step eases the camera toward the target's position and turns it toward the target's
 * own rotation; without a target it stays still.
 */
#include "game/camera/player_camera.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace game {

void PlayerCamera::FixedUpdate() {
  const engine::GameObject* followed = target.get();
  if (!followed) return;
  const engine::Transform& pose = followed->transform();
  // SmoothDamp reads and updates velocity, so it must persist between steps. Infinity leaves the
  // speed uncapped.
  transform().SetPosition(engine::Vector::SmoothDamp(transform().position(), pose.position(), velocity, smoothTime,
                                                     engine::Physics::Infinity, engine::Time::deltaTime()));
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(), pose.rotation(),
                                              smoothRotationTime * engine::Time::fixedDeltaTime()));
}

}  // namespace game
