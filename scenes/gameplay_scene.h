#pragma once
// The gameplay scene: the slide builder with its templates and four finish anchors, the level catalogue
// and roster, and the race controller it hands over to. The themed scenes are the same scene by other names.
#include <array>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "scenes/game_content.h"

namespace scenes {

inline constexpr std::array<std::string_view, 4> kGameplaySceneNames = {"VelomarRacing_New", "GameplayIndustrial",
                                                                        "GameplyCity", "NeonGamplay"};

void BuildGameplayScene(engine::Scene& scene, const GameContent& content);
// `content` must outlive the registered scenes.
void RegisterGameplayScenes(engine::Scenes& scenes, const GameContent& content);

}  // namespace scenes
