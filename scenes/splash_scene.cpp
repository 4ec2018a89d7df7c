#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/scene_loader.h"
#include "game/race_ui/sound_manager.h"
#include "scenes/device_managers.h"
#include "scenes/menu_scenes.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kBackdrop{0.05f, 0.2f, 0.35f, 1.f};
const engine::Color kBarColor{0.2f, 0.8f, 1.f, 1.f};

engine::AudioSource& MakeChannel(engine::Scene& scene, std::string name, GameObject& owner) {
  auto& source = scene.CreateGameObject(std::move(name), &owner.transform()).AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  return source;
}

// Clips are found by the names of the fields they fill; a clip not registered leaves its sound silent.
void BuildSoundManager(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("SoundManager");
  auto& sounds = object.AddComponent<game::SoundManager>();
  sounds.audioSource = MakeChannel(scene, "MainChannel", object);
  sounds.secondaryAudioSource = MakeChannel(scene, "SecondChannel", object);
  sounds.skidAudioSource = MakeChannel(scene, "SkidChannel", object);
  engine::AudioSource& music = MakeChannel(scene, "Music", object);
  music.SetLoop(true);
  sounds.BgAudioSource = music;
  using engine::AudioClips;
  sounds.buttonClickSound = AudioClips::Find("buttonClickSound");
  sounds.carRace = AudioClips::Find("carRace");
  sounds.carFly = AudioClips::Find("carFly");
  sounds.carLand = AudioClips::Find("carLand");
  sounds.hitGround = AudioClips::Find("hitGround");
  sounds.Pool = AudioClips::Find("Pool");
  sounds.hitObstacle = AudioClips::Find("hitObstacle");
  sounds.nitro = AudioClips::Find("nitro");
  sounds.cashDeduction = AudioClips::Find("cashDeduction");
  sounds.victory = AudioClips::Find("victory");
  sounds.upGrade = AudioClips::Find("upGrade");
  sounds.reward = AudioClips::Find("reward");
  sounds.propHit = AudioClips::Find("propHit");
  sounds.carSkid = AudioClips::Find("carSkid");
  sounds.carJump = AudioClips::Find("carJump");
  sounds.smallWin = AudioClips::Find("smallWin");
}

// Once per run: the splash scene may be loaded again, and the first wrapper keeps serving.
void BuildAnalytics(engine::Scene& scene) {
  if (game::Analytics::Instance()) return;
  GameObject& object = scene.CreateGameObject("Analytics");
  object.AddComponent<game::Analytics>();
  engine::DontDestroyOnLoad(object);
}

void BuildLoadingScreen(engine::Scene& scene) {
  GameObject& canvas = MakeCanvas(scene, "LoadingCanvas", nullptr, 0);
  MakePanel(scene, "Backdrop", canvas.transform(), kBackdrop);
  MakeLabel(scene, "Title", canvas.transform(), {.anchor = {0.5f, 0.6f}, .size = {900.f, 120.f}}, "SLIDE RACER", 96);
  auto& loader = canvas.AddComponent<game::SceneLoader>();
  loader.sceneName = game::SceneName::Garage;
  loader.loadingBar =
      MakeFillBar(scene, "LoadingBar", canvas.transform(), {.anchor = {0.5f, 0.2f}, .size = {800.f, 24.f}}, kBarColor);
  loader.progressText =
      MakeLabel(scene, "Progress", canvas.transform(), {.anchor = {0.5f, 0.27f}, .size = {200.f, 40.f}}, "0%", 32);
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
  BuildAnalytics(scene);
  BuildDeviceManagers(scene);
  BuildSoundManager(scene);
  scene.CreateGameObject("CashManager").AddComponent<game::CashManager>();
  BuildLoadingScreen(scene);
}

}  // namespace scenes
