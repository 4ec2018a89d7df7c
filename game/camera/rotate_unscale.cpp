/*
 * Turns the object each frame by rotateAngle times speed times unscaled seconds, so 90 at speed 2
 * gives 180 degrees a second.
 */
#include "game/camera/rotate_unscale.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace game {

void RotateUnscale::Update() { transform().Rotate(rotateAngle * speed * engine::Time::unscaledDeltaTime()); }

}  // namespace game
