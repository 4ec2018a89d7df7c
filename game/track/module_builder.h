#pragma once
// Builds one module's object tree: the root with its TobogganModule, the "Slide" surface, the
// "PathHolder" with its markers in race order, the "EndLink" joint and the "Spots" left for later fills.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/track/module_shape.h"

namespace game {

engine::GameObject& BuildModule(engine::Scene& scene, const ModuleShape& shape);

// An empty "Spot_<kind>" under the module's "Spots", posed along the flow.
engine::GameObject& AddSpot(engine::GameObject& module, const SpotPose& spot);

}  // namespace game
