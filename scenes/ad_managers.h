#pragma once
// The scene-spanning ad and consent managers, as the first scene creates them: they drive the services
// installed for this process (sdk/ads) and survive every later scene load.
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ads/ccpa_handler.h"

namespace scenes {

void BuildAdManagers(engine::Scene& scene);
// The consent step of the first scene; it reveals `splashItems` (hidden here) once the flow has ended,
// and stays past the scene's end until it has.
game::CCPAHandler& BuildConsentStep(engine::Scene& scene, std::vector<engine::Ref<engine::GameObject>> splashItems);

}  // namespace scenes
