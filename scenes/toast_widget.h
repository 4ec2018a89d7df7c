#pragma once
// The fading message line every scene with an interface carries.
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/race_ui/toast.h"

namespace scenes {

// Placed near the bottom of `canvas`, invisible until a message is shown.
game::Toast& MakeToast(engine::Scene& scene, engine::Transform& canvas);

}  // namespace scenes
