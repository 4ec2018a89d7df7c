#pragma once
// The scenes around the race: the splash scene, which creates the scene-spanning managers and loads the
// garage, and the garage scene, whose tap starts the race.
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace scenes {

void BuildSplashScene(engine::Scene& scene);
void BuildGarageScene(engine::Scene& scene);
// Registers "Splash" and "Garage"; register them before the other scenes so that the splash scene is
// the first in build order.
void RegisterMenuScenes(engine::Scenes& scenes);

}  // namespace scenes
