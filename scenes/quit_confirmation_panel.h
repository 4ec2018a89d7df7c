#pragma once
// The "quit the game?" question a menu scene asks on ESC, laid over everything under `parent`.
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace scenes {

void BuildQuitConfirmation(engine::Scene& scene, engine::Transform& parent);

}  // namespace scenes
