#pragma once
// The achievements and missions managers with the daily clock, made once per run from the authored
// content: the content load registers their recipe, the splash scene builds it.
#include <memory>

#include "engine/scene/scene.h"
#include "game/progression/progression_content.h"

namespace scenes {

void RegisterProgressionManagers(std::shared_ptr<const game::ProgressionContent> content);
// Builds the managers unless they already live (or no content registered them).
void BuildProgressionManagers(engine::Scene& scene);

}  // namespace scenes
