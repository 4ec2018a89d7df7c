/*
 * Assembles the garage: its sounds, the car showcase, and one canvas with the upgrade screen, main
 * menu, panels and shop. The HUD on that canvas is the shared state: builders store their widgets
 * in it, and later builders and click handlers read them back, so the build order matters. The
 * race scene is chosen once, from the stored level, and handed to both the play button and the
 * customization preview.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/common/scene_name.h"
#include "game/garage/customization_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_ui_controller.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/canvas_scale_to_width.h"
#include "game/race_ui/garage_audio_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/sound_manager.h"
#include "game/race_ui/version_update.h"
#include "game/save/player_pref.h"
#include "scenes/garage_widgets.h"
#include "scenes/menu_palette.h"
#include "scenes/menu_scenes.h"
#include "scenes/progression_panels.h"
#include "scenes/quit_confirmation_panel.h"
#include "scenes/toast_widget.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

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
std::string RaceScene(const game::LevelsData* levels) {
  // Without a catalogue, or when it has no entry for the stored level, the default gameplay scene
  // is used.
  const game::LevelsData::Level* entry = levels ? levels->GetLevelTackData(game::PlayerPref::LevelNumber()) : nullptr;
  return std::string(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));
}

}  // namespace

// The catalogue is read during the build and not kept, while the shop pointer is passed on to the
// popup and the shop screen.
void BuildGarageScene(engine::Scene& scene, std::shared_ptr<const game::LevelsData> levels,
                      std::shared_ptr<const game::ShopData> shop) {
  // An empty shop stands in for a missing one, so the dereferences below stay valid.
  if (!shop) shop = std::make_shared<const game::ShopData>();
  BuildGarageAudio(scene);
  game::GarageManager::Instance().newCarUnlockedUi = RegisterNewCarPopup(shop);
  GameObject& showcase = BuildShowcase(scene, *shop);

  // Before the menu layer: the screen shows its prices by the time the tutorials read them.
  auto& upgrades = scene.CreateGameObject("UpgradeManager").AddComponent<game::UpgradeManager>();
  GameObject& canvas = MakeCanvas(scene, "GarageCanvas", nullptr, 0);
  canvas.AddComponent<game::CanvasScaleToWidth>();
  auto& hud = canvas.AddComponent<game::HUD>();
  hud.hudCanvas = canvas;
  upgrades.hud = hud;

  // First under the canvas, so that every panel opened over the screens covers it.
  MakeLabel(scene, "Version", canvas.transform(), {.anchor = {0.98f, 0.87f}, .size = {200.f, 30.f}}, "", 22)
      .gameObject()
      .AddComponent<game::VersionUpdate>();
  BuildUpgradeScreen(scene, canvas.transform(), hud, upgrades, *shop);
  BuildMainMenu(scene, canvas.transform(), hud);
  BuildAchievementScreen(scene, hud);
  BuildMissionsPanel(scene, hud);
  // Must come after BuildMainMenu, which stores the settings button this panel attaches its toggle
  // to.
  BuildSettingsPanel(scene, canvas.transform(), hud);
  BuildShop(scene, canvas.transform(), hud, shop, showcase);

  const std::string race = RaceScene(levels.get());
  if (engine::Button* play = hud.tapToPlay.get()) {
    // The handler holds just the scene name and looks up the sound manager and HUD at the click,
    // so it keeps no pointer to either and skips whichever is absent.
    play->onClick.AddListener([race] {
      if (game::SoundManager* sounds = game::SoundManager::instance) {
        sounds->PlayAudioClip(game::SoundManager::Sound::ButtonClick);
      }
      if (game::HUD* menu = game::HUD::Instance) menu->loadLevel(race);
    });
  }
  MakeToast(scene, canvas.transform());
  // Created after the screens and the toast so that it lies over them once shown; it starts
  // hidden.
  GameObject& cover = MakePanel(scene, "fakeOveraly", canvas.transform(), palette::kCover);
  cover.SetActive(false);
  hud.fakeOveraly = cover;
  // The shop screen and the preview are looked up on the finished canvas, so both lines have to
  // follow the builders above.
  if (auto* shopScreen = canvas.GetComponent<game::GarageUiController>()) shopScreen->loadingCanvas = cover;
  if (auto* preview = canvas.GetComponentInChildren<game::CustomizationUi>(true)) preview->raceScene = race;
  BuildQuitConfirmation(scene, canvas.transform());
}

}  // namespace scenes
