// The game in a window. Until the race has its flow, it shows the stored level's slide from behind its
// start, with sound on the device and the placeholder clips loaded.
#include <cstdio>

#include "app/commands.h"
#include "app/level_view.h"
#include "app/window.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "scenes/game_content.h"

namespace app {

bool RunWindowed(CommandContext& context) {
  std::string error;
  std::unique_ptr<engine::GlContext> window = engine::GlContext::Create({}, error);
  if (!window) {
    engine::EngineLog::Warning("no game window: " + error);
    return false;
  }
  engine::EngineLog::Info("drawing on " + window->rendererName());
  engine::PlayerPrefs::Open(context.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(context.dataDir));
  const scenes::GameContent content = scenes::GameContent::Load();
  for (const engine::ContentError& problem : content.errors) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
  {
    engine::Engine engine;
    if (auto mixer = engine::SdlMixerBackend::Open(error)) {
      engine.audio().SetBackend(std::move(mixer));
    } else {
      engine::EngineLog::Warning("no sound: " + error);
    }
    engine::SynthesisePlaceholderClips();
    LoadLevelView(engine, content);
    engine::Renderer renderer(LevelViewRenderSettings());
    RunWindowLoop(engine, *window, renderer);
  }
  engine::PlayerPrefs::Close();
  return true;
}

}  // namespace app
