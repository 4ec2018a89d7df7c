#pragma once
// The gameplay scene's camera: the engine camera, its screen effects and the race follow controller.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace scenes {

engine::GameObject& BuildRaceCamera(engine::Scene& scene);

}  // namespace scenes
