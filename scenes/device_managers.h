#pragma once
// The device managers the splash scene starts once per run: the memory monitor and the render settings
// manager with its optimisation notice. Both survive scene loads; a later build adds nothing.
#include "engine/scene/scene.h"

namespace scenes {

void BuildDeviceManagers(engine::Scene& scene);

}  // namespace scenes
