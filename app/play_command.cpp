// The game in a window, from the splash scene on: sound on the device with the placeholder clips, the
// stored settings in the data folder, and every scene a person reaches by tapping through. With
// --record DIR every race played is written into DIR, one file a race, for the replay command.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "app/ad_services.h"
#include "app/commands.h"
#include "app/race_recorder.h"
#include "app/race_recording.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/input/controller_rumble.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window_loop.h"
#include "game/common/scene_name.h"
#include "scenes/game_content.h"
#include "scenes/game_render_settings.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"
#include "sdk/haptics/haptics.h"

namespace app {
namespace {

void WriteRecording(RaceRecording recording, const std::string& folder, const std::string& contentHash) {
  recording.contentHash = contentHash;
  const std::filesystem::path file = RecordingPath(folder, recording, true);
  std::string error;
  if (SaveRecording(recording, file, error)) {
    engine::EngineLog::Info("race recorded: " + file.string());
  } else {
    std::fprintf(stderr, "%s\n", error.c_str());
  }
}

}  // namespace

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
    std::optional<AdServices> ads;
    if (const std::optional<sdk::AdsConfig> adsConfig = LoadAdsConfig(context.adsConfig, "slide_racer")) {
      ads.emplace(*adsConfig, std::random_device{}(), engine, sdk::LocalConsentService::Unanswered::Wait);
    }
    // The splash scene comes first in build order.
    scenes::RegisterMenuScenes(engine.scenes(), content.levels, content.shop);
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    engine.scenes().LoadScene(game::ToString(game::SceneName::Splash));
    engine::Renderer renderer(scenes::GameRenderSettings());
    const engine::ControllerRumble rumble;
    if (rumble.connected()) sdk::Haptics::SetDevice([&rumble] { return rumble.Pulse(); });
    std::optional<RaceRecorder> recorder;
    const std::string contentHash = context.recordDir.empty() ? "" : ContentHash(context.contentDir);
    if (!context.recordDir.empty()) {
      recorder.emplace(
          engine, [seeds = std::make_shared<std::random_device>()] { return (*seeds)(); },
          [&context, contentHash](RaceRecording recording) {
            WriteRecording(std::move(recording), context.recordDir, contentHash);
          });
    }
    engine::RunWindowLoop(engine, *window, renderer, recorder ? &*recorder : nullptr);
    // A race still running when the game ends is kept as far as it went.
    if (recorder) {
      if (std::optional<RaceRecording> unfinished = recorder->Finish()) {
        WriteRecording(std::move(*unfinished), context.recordDir, contentHash);
      }
    }
    sdk::Haptics::SetDevice({});
  }
  engine::PlayerPrefs::Close();
  return true;
}

}  // namespace app
