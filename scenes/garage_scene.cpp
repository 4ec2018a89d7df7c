#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/race_ui/canvas_scale_to_width.h"
#include "game/race_ui/cash_text.h"
#include "game/race_ui/garage_audio_manager.h"
#include "game/race_ui/scene_name.h"
#include "game/race_ui/sound_manager.h"
#include "game/race_ui/version_update.h"
#include "game/save/player_pref.h"
#include "scenes/menu_scenes.h"
#include "scenes/quit_confirmation_panel.h"
#include "scenes/toast_widget.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kBackdrop{0.1f, 0.35f, 0.5f, 1.f};
const engine::Color kPlayColor{0.1f, 0.75f, 0.3f, 1.f};

void BuildGarageAudio(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("GarageAudioManager");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  auto& audio = object.AddComponent<game::GarageAudioManager>();
  audio.garageAudioSource = source;
  audio.buttonClickCLip = engine::AudioClips::Find("buttonClickSound");
  audio.upgradeClip = engine::AudioClips::Find("upGrade");
}

// Straight into the scene the stored level races in, so that a themed level does not first build the
// default gameplay scene only to leave it.
void StartRace(const game::LevelsData* levels) {
  if (game::SoundManager* sounds = game::SoundManager::instance) {
    sounds->PlayAudioClip(game::SoundManager::Sound::ButtonClick);
  }
  const game::LevelsData::Level* entry = levels ? levels->GetLevelTackData(game::PlayerPref::LevelNumber()) : nullptr;
  engine::SceneManager::LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));
}

}  // namespace

void BuildGarageScene(engine::Scene& scene, std::shared_ptr<const game::LevelsData> levels) {
  BuildGarageAudio(scene);
  GameObject& canvas = MakeCanvas(scene, "GarageCanvas", nullptr, 0);
  canvas.AddComponent<game::CanvasScaleToWidth>();
  MakePanel(scene, "Backdrop", canvas.transform(), kBackdrop);

  auto& wallet = MakeGroup(scene, "Wallet", canvas.transform(), {.anchor = {0.95f, 0.93f}, .size = {260.f, 60.f}})
                     .AddComponent<game::CashText>();
  wallet.cashText =
      MakeLabel(scene, "TotalCash", wallet.transform(), {.anchor = {0.5f, 0.5f}, .size = {260.f, 60.f}}, "", 40);

  engine::Button& tapToPlay = MakeButton(scene, "TapToPlay", canvas.transform(),
                                         {.anchor = {0.5f, 0.12f}, .size = {420.f, 110.f}}, kPlayColor, "TAP TO PLAY");
  tapToPlay.onClick.AddListener([levels = std::move(levels)] { StartRace(levels.get()); });

  MakeLabel(scene, "Version", canvas.transform(), {.anchor = {0.02f, 0.02f}, .size = {200.f, 30.f}}, "", 22)
      .gameObject()
      .AddComponent<game::VersionUpdate>();
  MakeToast(scene, canvas.transform());
  BuildQuitConfirmation(scene, canvas.transform());
}

}  // namespace scenes
