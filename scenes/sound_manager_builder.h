#pragma once
// The persistent sound manager with its channels, the placeholder clips by the names of the fields they
// fill, and the background music. Built by the first scene that runs (a later copy removes itself).
#include "engine/scene/scene.h"

namespace scenes {

void BuildSoundManager(engine::Scene& scene);

}  // namespace scenes
