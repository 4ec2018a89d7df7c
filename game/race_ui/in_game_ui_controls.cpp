// The race's other controls: leaving the race, pause, nitro and the speed-boost charges.
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/find_object.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/mediation_handler.h"
#include "game/common/scene_name.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

constexpr float kCoverDelaySeconds = 0.1f;
constexpr float kInterstitialSeconds = 2.f;
constexpr float kMushroomMultiplier = 1.5f;
constexpr float kMushroomSeconds = 3.f;

// Reverses both settings that PauseBtnPressed puts to 0. Volume and time scale are set outright to
// 1, so calling it in a race that was not paused simply sets them again.
void ResumeTimeAndSound() {
  engine::AudioListener::SetVolume(1.f);
  engine::Time::SetTimeScale(1.f);
}

}  // namespace

void InGameUI::NextLevel() {
  SetShown(inGameUI, true);
  SetShown(LevelComplete, false);
  // The flag is shared with HomeButton: the first tap on either starts ChangeScene, and later taps
  // stop here, so only one load is queued. The panel swap above still runs on each tap.
  if (startedLoading) return;
  race_feedback::DesignEvent("GamePlay:NextLevelPressed");
  startedLoading = true;
  StartCoroutine("ChangeScene", ChangeScene(std::string(ToString(SceneName::Garage))));
}

void InGameUI::HomeButton() {
  // Comes ahead of the startedLoading check, so a paused race gets its time and sound back even
  // when a load is already under way.
  ResumeTimeAndSound();
  race_feedback::Play(SoundManager::Sound::ButtonClick);
  if (startedLoading) return;
  startedLoading = true;
  StartCoroutine("ChangeScene", ChangeScene(std::string(ToString(SceneName::Garage))));
  engine::EngineLog::Info("loading....");
}

// The name is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the first wait. The load starts after 0.1 s plus 2 s and does not
// depend on the ad: it also comes when there is no ads handler.
engine::Routine InGameUI::ChangeScene(std::string sceneName) {
  if (HUD* hud = HUD::Instance) hud->FakeOveraly();
  co_await engine::WaitForSeconds{kCoverDelaySeconds};
  if (MediationHandler* ads = MediationHandler::Instance) ads->ShowInterstitial(nullptr);
  co_await engine::WaitForSeconds{kInterstitialSeconds};
  engine::SceneManager::LoadSceneAsync(sceneName);
}

void InGameUI::Replay() {
  SetShown(fakeLoading, true);
  ResumeTimeAndSound();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void InGameUI::PauseBtnPressed() {
  engine::Time::SetTimeScale(0.f);
  engine::AudioListener::SetVolume(0.f);
}

void InGameUI::ResumeButtonPressed() { ResumeTimeAndSound(); }

void InGameUI::PlayButtonClick() { race_feedback::Play(SoundManager::Sound::ButtonClick); }

void InGameUI::ApplyNitro() {
  // The player's car is looked up on first need and kept in playerMovements, which MushroomButton
  // and the place and reward code read as well.
  if (!playerMovements) {
    if (Player* player = engine::FindObjectOfType<Player>()) playerMovements = player->GetComponent<Movements>();
  }
  Movements* car = playerMovements.get();
  if (car && car->enabled()) car->ActivateNitro();
}

void InGameUI::NitroBack() {
  if (engine::Text* label = nitroAvailableText.get()) label->text = std::to_string(PlayerPref::NitroAvailable());
}

void InGameUI::MushroomButton() {
  // With 2 charges, the first tap leaves 1, shows "x1" and returns at the second check. The next
  // tap leaves 0 and falls through, which clears the label and disables the button.
  if (mushroomCount > 0) {
    --mushroomCount;
    if (Movements* car = playerMovements.get()) car->ApplyTempMultiplicator(kMushroomMultiplier, kMushroomSeconds);
    if (engine::Text* label = mushroomCountText.get()) label->text = "x" + std::to_string(mushroomCount);
  }
  if (mushroomCount > 0) return;
  if (engine::Text* label = mushroomCountText.get()) label->text.clear();
  if (engine::Button* button = mushroomButton.get()) button->interactable = false;
}

}  // namespace game
