// Start-up sequence and level routing.
#include "game/track/toboggan_generator.h"
#include "game/ads/mediation_handler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/application.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/save/player_pref.h"
#include "game/track/level_data.h"
#include "game/track/premade_levels.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::GameObject;
using engine::Logger;

namespace {

constexpr int kTargetFrameRate = 60;  // frames per second
// The first two levels race without nitro.
constexpr int kLastLevelWithoutNitro = 2;

// Takes the first live, active object that carries level data, or null when the scene has none.
LevelData* FindLevelData() {
  for (const auto& object : engine::SceneManager::GetActiveScene().objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    if (LevelData* level = object->GetComponent<LevelData>()) return level;
  }
  return nullptr;
}

}  // namespace

SlideBuilder* SlideBuilder::current() { return TobogganGenerator::instance; }

void TobogganGenerator::Awake() {
  instance = this;
  // Overwrites any value set on the component before Awake.
  customLevels = LevelsData::kPremadeLevelCount;
}

void TobogganGenerator::OnDestroy() {
  // The check matters when another generator has already taken over: destroying the old one must
  // not clear the new one's pointer.
  if (instance == this) instance = nullptr;
}

void TobogganGenerator::Start() {
  // The car list is static and outlives the scene's generator, so entries from the last race have
  // to go before new cars register.
  aiCars.clear();
  if (!inGameUI) inGameUI = InGameUI::instance;
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  _iterations = 0;
  Movements::Moving = false;
  if (SmoothFollowCamera* camera = SmoothFollowCamera::Instance) camera->target = nullptr;
  _player = GameObject::FindWithTag("Player");
  if (!levelsData) {
    Logger::LogError("LevelsData is not assigned!");
    // The race globals are already reset here, but no path, ads or level follow, since routing
    // reads levelsData without a check.
    return;
  }
  // Replaces TotalPath with a new path, so it must run before StartGame; afterwards it would
  // discard what a generated build had put there.
  InitdymanicPath();
  if (MediationHandler* ads = MediationHandler::Instance) ads->LoadAdsOnStartClose();
  StartGame();
  // Runs whichever way StartGame ended, including its early returns for a missing entry or a scene
  // change.
  if (InGameUI* ui = inGameUI.get()) {
    ui->StartButtonUI();
    ui->Initialize();
  }
}

// Routes the stored level: a missing entry stops here, a level of another scene just starts that
// load, and the rest is built in this scene.
void TobogganGenerator::StartGame() {
  const int n = PlayerPref::LevelNumber();
  const LevelsData::Level* entry = levelsData->GetLevelTackData(n);
  if (!entry) {
    Logger::LogError("The level catalogue has no entry for level number " + std::to_string(n));
    return;
  }
  const std::string sceneName(ToString(entry->sceneName));
  if (sceneName != engine::SceneManager::GetActiveScene().name()) {
    StartCoroutine("LoadScene", LoadScene(sceneName));
    // Returns before anything is built or logged to analytics, as this scene is about to be left.
    return;
  }
  // Level numbers count from 0, so customLevels is the first generated level. A premade level is
  // merely requested here and arrives on a later frame, so the steps below must not rely on it
  // being there.
  if (n < customLevels) {
    LoadLevelPrefabAsync(entry->levelName);
    Logger::Log("premade level instantiated");
  } else if (GameObject* anchor = PickFinishAnchor()) {
    FetchDataFromScriptable(*anchor, n);
  }
  // Numbers 0 and 1 are shown as levels 1 and 2 and hide the button; number 2 gives 3 and leaves
  // it as it is.
  if (n + 1 <= kLastLevelWithoutNitro) {
    if (InGameUI* ui = inGameUI.get()) {
      if (engine::Button* nitro = ui->nitroButton.get()) nitro->gameObject().SetActive(false);
    }
  }
  if (Analytics* analytics = Analytics::Instance()) {
    const std::string shown = std::to_string(n + 1);
    analytics->LogProgressionEvent(sdk::ProgressionStatus::Start, "Episode1", "level" + shown);
    analytics->LogDesignEvent("Level:Start:Episode1:Level" + shown);
  }
  GameStartActions();
}

void TobogganGenerator::Load_iAd() {
  MediationHandler* ads = MediationHandler::Instance;
  // Does nothing without an ad handler or while an interstitial is ready, so repeated calls do not
  // replace a ready ad.
  if (ads && !ads->IsInterstitialAdReady()) ads->LoadInterstitial();
}

void TobogganGenerator::Load_rAd() {
  MediationHandler* ads = MediationHandler::Instance;
  if (ads && !ads->IsRewardedAdReady()) ads->LoadRewardedVideo();
}

void TobogganGenerator::LoadLevelPrefabAsync(const std::string& prefabName) {
  StartCoroutine("LoadPrefabCoroutine", LoadPrefabCoroutine(prefabName));
}

// Takes the name by value because the coroutine resumes after the caller's string may be gone; a
// reference would dangle across the wait.
engine::Routine TobogganGenerator::LoadPrefabCoroutine(std::string prefabName) {
  // Templates load at once; the wait keeps the level arriving on a later frame, as the flow expects.
  co_await engine::NextFrame{};
  const std::shared_ptr<const engine::Template> recipe =
      engine::Resources::Load(std::string(PremadeLevels::kFolder) + prefabName);
  if (!recipe) {
    Logger::LogError("Prefab " + prefabName + " could not be found in Resources folder.");
    // A missing template falls back to a generated slide for the stored level, so the player still
    // gets a track.
    if (GameObject* anchor = PickFinishAnchor()) FetchDataFromScriptable(*anchor, PlayerPref::LevelNumber());
    co_return;
  }
  engine::Instantiate(*recipe);
  Logger::Log("Prefab " + prefabName + " successfully instantiated.");
}

engine::Routine TobogganGenerator::LoadScene(std::string sceneName) {
  co_await engine::WaitForSeconds{0.01f};
  engine::SceneManager::LoadSceneAsync(sceneName);
}

void TobogganGenerator::GameStartActions() {
  if (InGameUI* ui = inGameUI.get()) {
    ui->Initialize();
    ui->StartButtonUI();
  }
  if (GameObject* shown = endPoint.get()) shown->SetActive(true);
  // Entries whose object is gone are passed over, as is a missing endPoint or UI above.
  for (const engine::Ref<GameObject>& particles : cameraParticles) {
    if (GameObject* hidden = particles.get()) hidden->SetActive(false);
  }
}

void TobogganGenerator::InitdymanicPath() {
  // Always starts from an empty path; it stays empty when the scene holds no level data.
  TotalPath = std::make_shared<Path>();
  if (LevelData* level = FindLevelData()) BuildPremadePath(level->tobogganModule);
}

GameObject* TobogganGenerator::PickFinishAnchor() const {
  // Caps the draw at the anchors that exist: with two endPoints the index is 0 or 1, and an empty
  // list skips the draw.
  const int choices = std::min(kFinishChoices, static_cast<int>(endPoints.size()));
  GameObject* anchor = choices > 0 ? endPoints[static_cast<size_t>(engine::Random::Range(0, choices))].get() : nullptr;
  // Covers both an empty list and a drawn reference whose object is gone; callers get null and
  // skip the build.
  if (!anchor) Logger::LogError("No finish anchor to build the slide from");
  return anchor;
}

}  // namespace game
