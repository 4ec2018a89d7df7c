/*
 * Fills the splash scene with the long-lived managers first and the loading canvas last. The
 * canvas carries the title, the privacy notice, the consent step and a scene loader, which is
 * given the garage as its target and writes its progress to a bar and a percentage label.
 */
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/scene_loader.h"
#include "scenes/ad_managers.h"
#include "scenes/device_managers.h"
#include "scenes/menu_scenes.h"
#include "scenes/progression_managers.h"
#include "scenes/sound_manager_builder.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kBackdrop{0.05f, 0.2f, 0.35f, 1.f};
const engine::Color kBarColor{0.2f, 0.8f, 1.f, 1.f};

// Once per run: the splash scene may be loaded again, and the first wrapper keeps serving.
void BuildAnalytics(engine::Scene& scene) {
  if (game::Analytics::Instance()) return;
  GameObject& object = scene.CreateGameObject("Analytics");
  object.AddComponent<game::Analytics>();
  // Keeps the wrapper alive across scene changes, so the instance check above can find it when the
  // splash scene loads again.
  engine::DontDestroyOnLoad(object);
}

void BuildLoadingScreen(engine::Scene& scene) {
  GameObject& canvas = MakeCanvas(scene, "LoadingCanvas", nullptr, 0);
  MakePanel(scene, "Backdrop", canvas.transform(), kBackdrop);
  MakeLabel(scene, "Title", canvas.transform(), {.anchor = {0.5f, 0.6f}, .size = {900.f, 120.f}}, "SLIDE RACER", 96);
  // The splash element the consent step reveals once the consent question has been dealt with.
  engine::Text& notice =
      MakeLabel(scene, "PrivacyNotice", canvas.transform(), {.anchor = {0.5f, 0.08f}, .size = {900.f, 40.f}},
                "Privacy choices can be changed in Settings", 26);
  // The notice label must exist by now, because the step takes a reference to its object.
  BuildConsentStep(scene, {engine::Ref<GameObject>(notice.gameObject())});
  auto& loader = canvas.AddComponent<game::SceneLoader>();
  loader.sceneName = game::SceneName::Garage;
  loader.loadingBar =
      MakeFillBar(scene, "LoadingBar", canvas.transform(), {.anchor = {0.5f, 0.2f}, .size = {800.f, 24.f}}, kBarColor);
  // On a canvas 720 units high the bar spans about 139 to 163 and this label starts near 184,
  // which leaves them about 20 units apart.
  loader.progressText =
      MakeLabel(scene, "Progress", canvas.transform(), {.anchor = {0.5f, 0.27f}, .size = {200.f, 40.f}}, "0%", 32);
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
  BuildAnalytics(scene);
  BuildDeviceManagers(scene);
  BuildAdManagers(scene);
  BuildSoundManager(scene);
  scene.CreateGameObject("CashManager").AddComponent<game::CashManager>();
  BuildProgressionManagers(scene);
  BuildLoadingScreen(scene);
}

}  // namespace scenes
