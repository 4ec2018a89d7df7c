/*
 * Each frame moves the camera part of the way to the placeholder, then turns it toward the target.
 * Without a placeholder it stays in place and only turns.
 */
#include "game/camera/camera_follow.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace game {

void CameraFollow::Update() {
  const engine::GameObject* looked = target.get();
  if (!looked) return;
  const float frame = engine::Time::deltaTime();
  if (const engine::GameObject* spot = placeHolder.get()) {
    // At hardness 5 a 0.02 s frame covers a tenth of the gap; the clamp stops frames over 0.2 s
    // from overshooting.
    transform().SetPosition(engine::Vector::Lerp(transform().position(), spot->transform().position(),
                                                 engine::Mathf::Clamp01(moveHardness * frame)));
  }
  // Taken after the move, so the direction fits the new position.
  const engine::Quaternion look = engine::Quat::LookRotation(looked->transform().position() - transform().position());
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(), look, lookHardness * frame));
}

}  // namespace game
