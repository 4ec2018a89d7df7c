// The rewarded-ad offers of the result panels: a revive after a crash and double cash on the completion
// and late-finish panels.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/scene/find_object.h"
#include "game/ads/mediation_handler.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

constexpr float kReviveDelaySeconds = 0.1f;

// What the label shows as a number; a label that holds none counts as 0.
int ParsedAmount(const std::string& text) {
  int amount = 0;
  // The error result can be ignored because from_chars leaves amount untouched on failure, so a
  // number too large for int also reads as 0. Parsing stops at the first character that is not
  // part of the number.
  std::from_chars(text.data(), text.data() + text.size(), amount);
  return amount;
}

// The tap on an offer; the ad's answers arrive through the callbacks below.
void TapOffer(std::string_view tapEvent, MediationHandler::Callback rewarded, MediationHandler::Callback shown,
              MediationHandler::Callback notShown, const std::string& placement) {
  race_feedback::Play(SoundManager::Sound::ButtonClick);
  if (HUD* hud = HUD::Instance) hud->ApplyVibration();
  race_feedback::DesignEvent(tapEvent);
  // Without an ads handler the tap is still reported, but none of the three callbacks is handed
  // on, so no reward follows.
  if (MediationHandler* ads = MediationHandler::Instance) {
    ads->ShowRewardedVideo(std::move(rewarded), std::move(shown), std::move(notShown), placement, true);
  }
}

// A handler of this controller that does nothing once the race scene has gone.
MediationHandler::Callback Bound(InGameUI* ui, void (InGameUI::*handler)()) {
  // The Ref is resolved when the ad answers, not when the offer is tapped; a captured raw pointer
  // could dangle if the scene changed while the ad was playing.
  return [target = engine::Ref<InGameUI>(ui), handler] {
    if (InGameUI* live = target.get()) (live->*handler)();
  };
}

void ReloadAds() {
  if (MediationHandler* ads = MediationHandler::Instance) ads->LoadAdsOnStartClose();
}

}  // namespace

// Only the rewarded callback brings the car back; the other two just report how the ad went.
void InGameUI::Revive() {
  TapOffer("Gameplay:Revive:rAdTap", Bound(this, &InGameUI::OnWatchedRadSuccessfully),
           Bound(this, &InGameUI::OnAdShown), Bound(this, &InGameUI::OnAdNotShown), "Gameplay_Revive");
}

void InGameUI::OnAdShown() { race_feedback::DesignEvent("Gameplay:Revive:AdWillDisplay"); }

void InGameUI::OnAdNotShown() { race_feedback::DesignEvent("Gameplay:Revive:rAdNotLoaded"); }

// The first half of the revive: it hides the crash panel and moves the car back along its path at
// once, then leaves re-enabling the car and showing the race widgets to ReviveRoutine.
void InGameUI::OnWatchedRadSuccessfully() {
  race_feedback::DesignEvent("Gameplay:Revive:rewarded");
  SetShown(LevelFail, false);
  const SmoothFollowCamera* camera = smoothFollowCamera.get();
  if (Movements* car = camera ? camera->carMovement.get() : nullptr) {
    // Steps back one waypoint: with actualWaypoint 8 the car goes to point 7. With 0 the index is
    // -1, the range check fails and the car stays where it is. The size is cast to int so that -1
    // is compared as a signed number.
    const int waypoint = car->actualWaypoint - 1;
    if (car->totalPath && waypoint >= 0 && waypoint < static_cast<int>(car->totalPath->size())) {
      car->transform().SetPosition((*car->totalPath)[static_cast<size_t>(waypoint)]);
    }
  }
  StartCoroutine("ReviveRoutine", ReviveRoutine());
  ReloadAds();
}

engine::Routine InGameUI::ReviveRoutine() {
  // End, EndLateFail and Complete all refuse to run while either flag is set. Without this reset
  // the revived race could not end again: each report would only be logged.
  invokeLevelComplete = false;
  invokeLevelFails = false;
  co_await engine::WaitForSeconds{kReviveDelaySeconds};
  // The camera and its car are looked up again after the wait rather than carried over it, since
  // either may be gone by then.
  const SmoothFollowCamera* camera = smoothFollowCamera.get();
  if (Movements* car = camera ? camera->carMovement.get() : nullptr) {
    car->onPath = true;
    car->SetEnabled(true);
    car->SetInitialPos();
    car->ReturnToPath(car->actualWaypoint - 1);
  }
  if (Player* player = engine::FindObjectOfType<Player>()) player->isFinished = false;
  SetShown(inGameUI, true);
}

// Sets the path position and gravity on the car directly. Unlike the rewarded path it starts no
// ReviveRoutine and leaves the end-of-race flags as they are.
void InGameUI::ReviveButton() {
  if (Movements* car = playerMovements.get()) {
    car->posOnPath = revivePosition;
    car->onPath = true;
    car->RigidBodyGravity(true);
  }
  race_feedback::DesignEvent("GamePlay:RevivePressed");
  if (HUD* hud = HUD::Instance) hud->ApplyVibration();
}

// Both panels report their tap under the late-finish name.
void InGameUI::DoubleCashOnComplete() {
  TapOffer(
      "Gameplay:LateDoubleCash:rAdTap", Bound(this, &InGameUI::OnDoubleCashOnCompleteRewarded),
      [] { race_feedback::DesignEvent("Gameplay:DoubleCashOnComplete:AdWillDisplay"); },
      [] { race_feedback::DesignEvent("Gameplay:DoubleCashOnComplete:rAdNotLoaded"); },
      "Gameplay_DoubleCashOnComplete");
}

void InGameUI::DoubleCashOnLate() {
  TapOffer(
      "Gameplay:LateDoubleCash:rAdTap", Bound(this, &InGameUI::OnDoubleCashOnLateRewarded),
      [] { race_feedback::DesignEvent("Gameplay:DoubleCashOnLate:AdWillDisplay"); },
      [] { race_feedback::DesignEvent("Gameplay:DoubleCashOnLate:rAdNotLoaded"); }, "Gameplay_DoubleCashOnLate");
}

void InGameUI::OnDoubleCashOnCompleteRewarded() {
  CreditDoubleCash(completeRewardText.get(), completeDoubleRewardButton.get(),
                   "Gameplay:DoubleCashOnComplete:rewarded");
}

void InGameUI::OnDoubleCashOnLateRewarded() {
  CreditDoubleCash(failRewardText.get(), lateDoubleRewardButton.get(), "Gameplay:DoubleCashOnLate:rewarded");
}

// The panel has already credited reward once, so paying it a second time makes the double. A label
// of 200 with reward 200 turns to 400, while the wallet receives another 200. The reward field
// must therefore still hold the amount set by Complete or RewardedOnLate.
void InGameUI::CreditDoubleCash(engine::Text* label, engine::Button* button, std::string_view rewardedEvent) {
  race_feedback::DesignEvent(rewardedEvent);
  if (label) {
    // Added in 64 bits because a reward can already sit at the top of the int range, where an int
    // sum would overflow. The label is then capped at that same top value.
    const int64_t doubled = int64_t{ParsedAmount(label->text)} + reward;
    label->text = std::to_string(std::min<int64_t>(doubled, std::numeric_limits<int>::max()));
  }
  // The reward field is not cleared here, so a further tap could credit the same amount again if
  // the button stayed active.
  if (button) button->interactable = false;
  if (CashManager* wallet = CashManager::instance) wallet->UpdateTotalCash(reward);
  ReloadAds();
}

}  // namespace game
