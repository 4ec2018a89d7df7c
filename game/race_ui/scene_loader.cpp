/*
 * Runs scene loads as coroutines: the public calls pick a scene name and end in LoadRoutine, which
 * waits out the fake fill when the splash scene is active and then polls the load until it is
 * done. FakeFill runs beside that wait and only draws.
 */
#include "game/race_ui/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "game/save/constant.h"

namespace game {
namespace {

constexpr float kFakeFillSeconds = 2.f;
constexpr float kSplashFakeFill = 80.f;
constexpr float kOtherFakeFill = 1.f;
constexpr float kLoadPollSeconds = 0.02f;

}  // namespace

void SceneLoader::Start() {
  // FakeFill advances by deltaTime, so a time scale left at 0 would hold it still.
  engine::Time::SetTimeScale(1.f);
  Constant::isComingFromSplash = true;
}

void SceneLoader::OnEnable() {
  _SceneName = std::string(ToString(sceneName));
  LoadSceneAsync(_SceneName);
}

void SceneLoader::LoadSceneAsync(const std::string& scene) { StartCoroutine(LoadRoutine(scene)); }

void SceneLoader::LoadSceneAsync(SceneName scene) {
  // Only this overload changes the fill target; OnEnable goes through the string one and keeps the
  // value set on the component.
  fakeFillValue = scene == SceneName::Splash ? kSplashFakeFill : kOtherFakeFill;
  LoadSceneAsync(std::string(ToString(scene)));
}

void SceneLoader::Loading() { LoadSceneAsync(SceneName::Loading); }

void SceneLoader::LoadMenu() { LoadSceneAsync(SceneName::Loading); }

void SceneLoader::LoadMainMenu() {
  engine::EngineLog::Info("Menu");
  _SceneName = "Menu";
  LoadSceneAsync(SceneName::Menu);
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Routine SceneLoader::LoadRoutine(std::string scene) {
  if (engine::SceneManager::GetActiveScene().name() == ToString(SceneName::Splash)) {
    StartCoroutine(FakeFill());
    co_await engine::WaitForSeconds{kFakeFillSeconds};
  }
  const auto operation = engine::SceneManager::LoadSceneAsync(scene);
  isSceneLoading_ = true;
  while (!operation->isDone()) co_await engine::WaitForSeconds{kLoadPollSeconds};
  isSceneLoading_ = false;
}

engine::Routine SceneLoader::FakeFill() {
  if (!progressText || !loadingBar) co_return;
  for (float elapsed = 0.f; elapsed < kFakeFillSeconds; elapsed += engine::Time::deltaTime()) {
    // Halfway, at 1 of 2 seconds with a target of 80, this is 40: the bar stands at 0.4 and the
    // label reads "40%".
    const float percent = fakeFillValue * std::min(elapsed / kFakeFillSeconds, 1.f);
    if (engine::Image* bar = loadingBar.get()) bar->SetFillAmount(percent / 100.f);
    if (engine::Text* label = progressText.get()) label->text = std::to_string(static_cast<int>(percent)) + "%";
    co_await engine::NextFrame{};
  }
}

}  // namespace game
