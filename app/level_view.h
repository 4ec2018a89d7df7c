#pragma once
// What the window and the screenshot show until the race has its follow camera: the gameplay scene of the
// stored level, seen by a camera that stands behind and above the start of the race path.
#include "engine/loop/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "scenes/game_content.h"

namespace app {

// Keeps its object behind and above the first point of the race path, looking down the slide.
class StartViewCamera : public engine::Component {
 public:
  float distanceBehind = 10.f;
  float height = 12.f;
  float lookAhead = 30.f;

  void LateUpdate() override;
};

// Loads the gameplay scene the stored level's catalogue entry names (it is built on the next frames) and
// adds the camera, in the scene that outlives loads. `content` must outlive the engine's scenes.
void LoadLevelView(engine::Engine& engine, const scenes::GameContent& content);

// The default styles, and the start deck (a box collider with no mesh) in the slide's blue.
engine::RenderSettings LevelViewRenderSettings();

}  // namespace app
