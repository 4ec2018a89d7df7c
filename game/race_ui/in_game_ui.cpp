/*
 * Drives the race screen from the waiting start button to the running progress display. OnEnable
 * wires the buttons and resets time and volume, and Start hides the race widgets and launches the
 * cover and leaderboard coroutines. StartButton then sets the shared Movements::Moving flag, looks
 * up the player and reveals the widgets. While that flag is set, Update refreshes the progress bar
 * and distance label at intervals, using the path held by SlideBuilder.
 */
#include "game/race_ui/in_game_ui.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/scene/find_object.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/common/slide_builder.h"
#include "game/common/upgrade_screen.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

// The first two levels race without nitro; AI balancing joins from the fifth.
constexpr int kLastLevelIndexWithoutNitro = 1;
constexpr int kLastLevelIndexWithoutBalancing = 3;
constexpr int kLastLevelIndexWithoutFlightTutorial = 2;
constexpr float kCoverSeconds = 1.5f;
// Closer than this to the end the label already reads as arrived.
constexpr int kArrivedMetres = 5;

}  // namespace

void InGameUI::Awake() { instance = this; }

void InGameUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InGameUI::OnEnable() {
  Bind(startButton, &InGameUI::StartButton);
  Bind(restartButton, &InGameUI::HomeButton);
  Bind(completeDoubleRewardButton, &InGameUI::DoubleCashOnComplete);
  Bind(lateDoubleRewardButton, &InGameUI::DoubleCashOnLate);
  Bind(mushroomButton, &InGameUI::MushroomButton);
  Bind(restartGameplayButton, &InGameUI::Replay);
  Bind(onRestart, &InGameUI::Revive);
  // Time scale and listener volume are global, so a pause or mute left by an earlier screen is
  // undone here.
  engine::Time::SetTimeScale(1.f);
  engine::AudioListener::SetVolume(1.f);
  SetShown(pauseButton, false);
}

void InGameUI::OnDisable() {
  // The list holds only buttons that existed in Bind; one destroyed since then is skipped.
  // Clearing it afterwards keeps a later disable from removing old listener ids again.
  for (const ButtonBinding& binding : bindings_) {
    if (engine::Button* button = binding.button.get()) button->onClick.RemoveListener(binding.listener);
  }
  bindings_.clear();
}

void InGameUI::Bind(const engine::Ref<engine::Button>& button, void (InGameUI::*action)()) {
  if (engine::Button* target = button.get()) {
    // The button is kept beside its listener id, because removal needs both.
    bindings_.push_back({button, target->onClick.AddListener([this, action] { (this->*action)(); })});
  }
}

void InGameUI::Start() {
  StartCoroutine("CoverRoutine", CoverRoutine());
  NitroBack();
  const int level = PlayerPref::LevelNumber();
  if (level <= kLastLevelIndexWithoutFlightTutorial) PlayerPref::SetFlyUpgradeTutorial(0.f);
  if (UpgradeScreen* upgrades = UpgradeScreen::current()) upgrades->CheckUpgradeTutorials(level);
  UpdateLevelText(level);
  StartCoroutine("UpdateLeaderBoard", UpdateLeaderBoard());
  SetShown(positionContainer, false);
  SetShown(distanceContainer, false);
  SetShown(nitroButton, false);
  if (engine::Text* label = positionText2.get()) label->text = "- -";
}

// The loading cover stays a moment over the new scene; then the boost may be offered.
engine::Routine InGameUI::CoverRoutine() {
  if (HUD* hud = HUD::Instance) SetShown(hud->fakeOveraly, true);
  co_await engine::WaitForSeconds{kCoverSeconds};
  // Looked up again, since the HUD may have been destroyed or replaced during the wait.
  if (HUD* hud = HUD::Instance) {
    SetShown(hud->fakeOveraly, false);
    hud->InstantiateBoostPannel();
  }
}

void InGameUI::UpdateLevelText(int levelIndex) {
  // Levels are stored from 0 and shown from 1, so index 0 reads as level 1.
  if (engine::Text* label = levelText.get()) label->text = "关卡 " + std::to_string(levelIndex + 1);
}

void InGameUI::Initialize() {
  SetShown(startButton, true);
  SetShown(mushroomButton, false);
  if (engine::Text* label = mushroomCountText.get()) label->text = "x" + std::to_string(mushroomCount);
}

void InGameUI::StartButtonUI() { Initialize(); }

void InGameUI::StartButton() {
  race_feedback::DesignEvent("GamePlay:PlayPressed");
  Movements::Moving = true;
  SetShown(startButton, false);
  if (HUD* hud = HUD::Instance) SetShown(hud->mainMenu, false);
  StartMoving = true;
  race_feedback::Play(SoundManager::Sound::ButtonClick);
  // When no player is found playerMovements keeps its earlier value; if that is null, the distance
  // label reads "NA".
  if (Player* player = engine::FindObjectOfType<Player>()) playerMovements = player->GetComponent<Movements>();
  RebuildLeaderboard(false);
  raceStartedAt_ = engine::Time::time();
  // Listeners run with Moving already true and the player already looked up.
  GameStart.Invoke();
  invokeLevelComplete = false;
  invokeLevelFails = false;
  SetShown(positionContainer, true);
  SetShown(distanceContainer, true);
  SetShown(pauseButton, true);
  const int level = PlayerPref::LevelNumber();
  // Index 2, shown as level 3, is the first with nitro; index 4, shown as level 5, is the first
  // with balancing.
  if (level > kLastLevelIndexWithoutNitro) SetShown(nitroButton, true);
  if (level > kLastLevelIndexWithoutBalancing) {
    if (SlideBuilder* builder = SlideBuilder::current()) builder->CallBalanceAICars();
  }
  if (SmoothFollowCamera* camera = smoothFollowCamera.get()) camera->OnCameraFilterBlur_Radial(true);
}

void InGameUI::Update() {
  if (!Movements::Moving) return;
  timeElapsed += engine::Time::deltaTime();
  // Frame times add up until they exceed timeDelay. With a delay of 0.5 and frames of 0.2 the sums
  // are 0.2, 0.4 and 0.6, so the third frame refreshes; the surplus 0.1 is dropped by the reset.
  if (timeElapsed <= timeDelay) return;
  timeElapsed = 0.f;
  UpdateProgress();
}

void InGameUI::UpdateProgress() {
  const auto& path = SlideBuilder::TotalPath;
  // Nothing can be measured without a path, and an empty one would make the division below divide
  // by zero.
  if (!path || path->empty()) return;
  const Movements* player = playerMovements.get();
  if (player) {
    if (engine::Image* bar = progressionBar.get()) {
      // Waypoint 30 of 120 fills a quarter of the bar. The casts matter: integer division would
      // give 0 until the last waypoint.
      bar->SetFillAmount(static_cast<float>(player->actualWaypoint) / static_cast<float>(path->size()));
    }
  }
  engine::Text* label = distanceLeft.get();
  if (!label) return;
  if (!player) {
    label->text = "NA";
    return;
  }
  // The cast cuts the fraction: 6.2 left shows "6:M", while 5.9 becomes 5 and shows "0:M". A car
  // past the end gives a negative distance, which also shows as 0.
  int metres = static_cast<int>(player->totalPathLength - player->currentPathPosition);
  if (metres <= kArrivedMetres) metres = 0;
  label->text = std::to_string(metres) + ":M";
}

}  // namespace game
