#pragma once
// A finish anchor: the run-out where the race path ends, the trigger at its lip, the goal pool past it,
// and the ground and water that lie under the whole slide.
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/track/module_catalogue.h"
#include "game/track/module_shape.h"

namespace game {

engine::GameObject& BuildFinishAnchor(engine::Scene& scene, const ModuleShape& runOut, const FinishDescription& finish,
                                      const CrossSection& section);

}  // namespace game
