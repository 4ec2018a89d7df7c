/*
 * Offers nitro charges for a watched ad and adds them to the saved count. Start wires the ad
 * button to NitroReward and the skip button to DestroyThis. NitroReward hands over three
 * callbacks, for the reward, for the ad being displayed and for no ad being available; display
 * hides the offer after a short delay.
 */
#include "game/garage/get_boost.h"

#include <string>

#include "engine/core/time.h"
#include "engine/scene/resources.h"
#include "game/ads/mediation_handler.h"
#include "game/garage/garage_feedback.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_feedback.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

constexpr float kToastSeconds = 1.5f;
constexpr float kHideAfterAdSeconds = 1.5f;

}  // namespace

void GetBoost::Awake() {
  // The stored level counts from zero: 0 is shown as "level 1".
  if (engine::Text* label = levelNum.get()) label->text = "level " + std::to_string(PlayerPref::LevelNumber() + 1);
}

void GetBoost::Start() {
  // The listeners capture `this`, so their ids are kept for OnDestroy to remove them from buttons
  // that may live longer.
  if (engine::Button* button = rAdButton.get()) adListener_ = button->onClick.AddListener([this] { NitroReward(); });
  if (engine::Button* button = skip.get()) skipListener_ = button->onClick.AddListener([this] { DestroyThis(); });
}

void GetBoost::OnDestroy() {
  if (engine::Button* button = rAdButton.get()) button->onClick.RemoveListener(adListener_);
  if (engine::Button* button = skip.get()) button->onClick.RemoveListener(skipListener_);
}

void GetBoost::NitroReward() {
  race_feedback::DesignEvent("Gameplay:Boost:rAdTap");
  MediationHandler* ads = MediationHandler::Instance;
  if (!ads) return;
  // The offer can be destroyed while the ad call is pending, so each callback checks this
  // reference before using the component.
  engine::Ref<GetBoost> self(this);
  ads->ShowRewardedVideo(
      [self] {
        if (GetBoost* boost = self.get()) boost->OnWatchedNitroSucessfull();
      },
      [self] {
        if (GetBoost* boost = self.get()) boost->NitroOnAdShown();
      },
      [self] {
        if (GetBoost* boost = self.get()) boost->NitroAdNotShown();
      },
      "Gameplay_NitroRewarded", true);
}

void GetBoost::OnWatchedNitroSucessfull() {
  race_feedback::DesignEvent("Gameplay:BoostRewarded:rewarded");
  // Added to what the player already has: 3 charges become 5.
  const int nitros = PlayerPref::NitroAvailable() + kNitrosGranted;
  PlayerPref::SetNitroAvailable(nitros);
  // The count is already saved; outside a race there is simply no label to refresh.
  if (InGameUI* race = InGameUI::instance) {
    if (engine::Text* label = race->nitroAvailableText.get()) label->text = std::to_string(nitros);
  }
  engine::Time::SetTimeScale(1.f);
  // Keeps the same offer from being pressed for a second reward.
  if (engine::Button* button = rAdButton.get()) button->interactable = false;
  garage_feedback::ShowToast(std::to_string(kNitrosGranted) + " " + messageOnNitroAdded, kToastSeconds);
  if (MediationHandler* handler = MediationHandler::Instance) handler->LoadAdsOnStartClose();
}

void GetBoost::NitroOnAdShown() {
  race_feedback::DesignEvent("Gameplay:BoostRewarded:AdWillDisplay");
  // The object is deactivated, not destroyed, so a reward arriving after these 1.5 seconds still
  // finds the component.
  Invoke("Hide", kHideAfterAdSeconds, [this] { gameObject().SetActive(false); });
}

void GetBoost::NitroAdNotShown() { race_feedback::DesignEvent("Gameplay:BoostRewarded:rAdNotLoaded"); }

void GetBoost::DestroyThis() { engine::Destroy(gameObject()); }

}  // namespace game
