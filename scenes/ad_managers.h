#pragma once
// The scene-spanning ad and consent managers, as the first scene creates them: they drive the services
// installed for this process (sdk/ads) and survive every later scene load.
#include "engine/scene/scene.h"

namespace scenes {

void BuildAdManagers(engine::Scene& scene);

}  // namespace scenes
