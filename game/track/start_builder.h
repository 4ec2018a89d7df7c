#pragma once
// The start module: a plain module with a deck behind its top, so a car waiting at the first point of
// the race path stands on something with its rear wheels too, and a first path segment long enough to
// space the waiting cars.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/track/module_catalogue.h"
#include "game/track/module_shape.h"

namespace game {

engine::GameObject& BuildStartModule(engine::Scene& scene, const ModuleShape& shape, const CrossSection& section,
                                     float joinGrade);

}  // namespace game
