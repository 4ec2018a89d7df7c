/*
 * Shows a steering or flight prompt, waits for the matching gesture and records the finished
 * tutorial in the player prefs. StartStartTutorial picks the kind; the player's event then reaches
 * TutorialCompleted, which accepts only the gesture of that kind. Delayed calls hide the prompt
 * and, after flight, show and remove the back-on-track notice.
 */
#include "game/race_ui/game_tutorial_script.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

constexpr float kSlowMotion = 0.5f;  // time scale
constexpr float kSteeringNoise = 0.01f;
constexpr float kHidePromptDelaySeconds = 0.5f;
constexpr float kBackOnTrackDelaySeconds = 1.f;
constexpr float kBackOnTrackSeconds = 3.f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void GameTutorialScript::Awake() { DisabledTutorialUI(); }

void GameTutorialScript::OnEnable() {
  tutorialListener_ = Player::onGameTutorial.AddListener(
      [this](float swipeThreshold, bool wingsOn) { TutorialCompleted(swipeThreshold, wingsOn); });
}

void GameTutorialScript::OnDisable() { StopListening(); }

void GameTutorialScript::StopListening() {
  Player::onGameTutorial.RemoveListener(tutorialListener_);
  tutorialListener_ = 0;
}

void GameTutorialScript::StartStartTutorial(TutorialType hashKey) {
  if (isStarted) return;
  SetShown(eventSender, true);
  isStarted = true;
  tutorialStarted = hashKey;
  if (hashKey == TutorialType::SwipeToNavitage) StartSwipeToNavitage();
  if (hashKey == TutorialType::SwipeToFlight) StartSwipeToFlight();
}

void GameTutorialScript::StartSwipeToNavitage() {
  if (!TutorialPlayed(hasKeySwipeToNavitage)) SetShown(swipeToNavitage, true);
}

void GameTutorialScript::StartSwipeToFlight() {
  // Returning before the slowdown keeps normal speed for a player who has already finished this
  // tutorial.
  if (TutorialPlayed(hasKeySwipeToFlight)) return;
  SetShown(swipeToFlight, true);
  engine::Time::SetTimeScale(kSlowMotion);
}

void GameTutorialScript::TutorialCompleted() {
  if (!isCompleted) SetShown(eventSender, false);
}

void GameTutorialScript::TutorialCompleted(float swipeThreshold, bool wingsOn) {
  if (isCompleted) return;
  // The marker goes at the first report, even one whose gesture completes nothing.
  SetShown(eventSender, false);
  // The absolute value accepts a swipe to either side: -0.2 completes the tutorial, while 0.005 is
  // under the noise limit and is ignored.
  if (tutorialStarted == TutorialType::SwipeToNavitage && std::abs(swipeThreshold) > kSteeringNoise) {
    TutorialStatusChanged(hasKeySwipeToNavitage);
    isCompleted = true;
    StopListening();
  } else if (tutorialStarted == TutorialType::SwipeToFlight && wingsOn) {
    // Ends the half speed begun by StartSwipeToFlight.
    engine::Time::SetTimeScale(1.f);
    TutorialStatusChanged(hasKeySwipeToFlight);
    isCompleted = true;
    StopListening();
    SetResetDeviation(false);
    // The notice appears 1 second after completion and is hidden 3 seconds after that, so about 4
    // seconds in all.
    Invoke("EnableBackOnTrackBack", kBackOnTrackDelaySeconds, &GameTutorialScript::EnableBackOnTrackBack);
  }
}

void GameTutorialScript::TutorialStatusChanged(const std::string& t_Name) {
  // The prompt outlives the gesture by half a second, but the key is set at once and does not
  // depend on the delayed call.
  Invoke("DisabledTutorialUI", kHidePromptDelaySeconds, &GameTutorialScript::DisabledTutorialUI);
  engine::PlayerPrefs::SetInt(t_Name, 1);
}

bool GameTutorialScript::TutorialPlayed(const std::string& t_Name) const {
  // A missing key reads as 0, so only a stored 1 counts as played.
  return engine::PlayerPrefs::GetInt(t_Name, 0) == 1;
}

void GameTutorialScript::SetResetDeviation(bool isSet) {
  if (tutorialStarted != TutorialType::SwipeToFlight) return;
  if (Movements* car = playerMovementScript.get()) car->LateralMovementsOnTutorial(isSet);
}

void GameTutorialScript::EnableBackOnTrackBack() {
  SetShown(returnBackOnTrack, true);
  Invoke("DisableBackOnTrackBack", kBackOnTrackSeconds, &GameTutorialScript::DisableBackOnTrackBack);
}

void GameTutorialScript::DisableBackOnTrackBack() { SetShown(returnBackOnTrack, false); }

void GameTutorialScript::DisabledTutorialUI() {
  SetShown(swipeToNavitage, false);
  SetShown(swipeToFlight, false);
}

}  // namespace game
