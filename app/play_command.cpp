// The game in a window, from the splash scene on: sound on the device with the placeholder clips, the
// stored settings in the data folder, and every scene a person reaches by tapping through.
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/controller_rumble.h"
#include "app/window.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "game/race_ui/scene_name.h"
#include "scenes/game_content.h"
#include "scenes/game_render_settings.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"

namespace app {

bool RunWindowed(CommandContext& context) {
  std::string error;
  std::unique_ptr<engine::GlContext> window = engine::GlContext::Create({}, error);
  if (!window) {
    engine::EngineLog::Warning("no game window: " + error);
    return false;
  }
  engine::EngineLog::Info("drawing on " + window->rendererName());
  if (!OpenDataFolder(context, "slide_racer")) {
    context.exitCode = 2;
    return true;
  }
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  for (const engine::ContentError& problem : content.errors) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
  {
    engine::Engine engine;
    if (auto mixer = engine::SdlMixerBackend::Open(error)) {
      engine.audio().SetBackend(std::move(mixer));
    } else {
      engine::EngineLog::Warning("no sound: " + error);
    }
    engine::SynthesisePlaceholderClips();
    // The splash scene comes first in build order.
    scenes::RegisterMenuScenes(engine.scenes(), content.levels, content.shop);
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    engine.scenes().LoadScene(game::ToString(game::SceneName::Splash));
    engine::Renderer renderer(scenes::GameRenderSettings());
    const ControllerRumble haptics;
    RunWindowLoop(engine, *window, renderer);
  }
  engine::PlayerPrefs::Close();
  return true;
}

}  // namespace app
