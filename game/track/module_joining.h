#pragma once
// The one way a module is hung on the slide below it, shared by the run-time builder and the premade
// levels: the new module sits at the previous one's joint, unrotated but for the joint's yaw.
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/track/toboggan_module.h"

namespace game {

// Instantiates `type` under `parent` at `actual`'s endLink (at `actual` itself when it has none), with
// identity world rotation and then the endLink's world yaw added to its local yaw.
engine::GameObject& JoinModule(const TobogganModule& actual, const engine::Template& type, engine::Transform& parent);

}  // namespace game
