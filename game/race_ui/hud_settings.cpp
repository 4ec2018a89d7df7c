// The settings panel's switches, the haptic pulse, the privacy page and consent withdrawal, and the
// nitro-for-ad offer.
#include <string>

#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/mediation_handler.h"
#include "game/ads/ump_consent_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/sound_manager.h"
#include "game/race_ui/toast.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"
#include "sdk/haptics/haptics.h"

namespace game {
namespace {

constexpr float kToastSeconds = 2.5f;

// One stored switch with its two pictures and its events.
struct Setting {
  // Player prefs key: 1 is on, 0 is off, and a missing key is read as on.
  const char* key;
  // Pointers to members, so one constant row serves whichever HUD is passed in.
  HUD::Object HUD::*onPicture;
  HUD::Object HUD::*offPicture;
  const char* onEvent;
  const char* offEvent;
};

// Switch recognises a setting by the address of its row, so these rows must be passed by reference
// and not copied.
const Setting kVibration{"Vibration", &HUD::vibrationOnImg, &HUD::vibrationOffImg, "GamePlay:VibrationOnPressed",
                         "GamePlay:VibrationOffPressed"};
const Setting kMusic{"Music", &HUD::musicOnImg, &HUD::musicOffImg, "GamePlay:MusicOnPressed",
                     "GamePlay:MusicOffPressed"};
const Setting kSound{"Sound", &HUD::soundOnImg, &HUD::soundOffImg, "GamePlay:SoundOnPressed",
                     "GamePlay:SoundOffPressed"};

void ShowPictures(HUD& hud, const Setting& setting, bool on) {
  SetShown(hud.*setting.onPicture, on);
  SetShown(hud.*setting.offPicture, !on);
}

void SwitchMusic(bool on) {
  if (SoundManager* sounds = SoundManager::instance) sounds->ToggleBgAudioSource(on);
}

void ShowToast(const std::string& message, float seconds) {
  // Without a live toast the message is dropped.
  if (Toast* toast = Toast::current) toast->Show(message, seconds);
}

// Switches `setting` to `status`; false when nothing changed.
bool Switch(HUD& hud, const Setting& setting, const std::string& status) {
  // The default of 1 means that on a fresh install "On" changes nothing and "Off" is a real
  // switch.
  const int stored = engine::PlayerPrefs::GetInt(setting.key, 1);
  if (status == "On") {
    if (stored == 1) return false;
    // Stored before the feedback below, because the pulse depends on the stored vibration setting:
    // turning vibration on should be felt on the same tap.
    engine::PlayerPrefs::SetInt(setting.key, 1);
    ShowPictures(hud, setting, true);
    hud.ApplyVibration();
    if (&setting == &kMusic) SwitchMusic(true);
    race_feedback::Play(SoundManager::Sound::ButtonClick);
    race_feedback::DesignEvent(setting.onEvent);
    return true;
  }
  // Unknown text ends here too, together with an "Off" that is already in force.
  if (status != "Off" || stored == 0) return false;
  engine::PlayerPrefs::SetInt(setting.key, 0);
  ShowPictures(hud, setting, false);
  if (&setting == &kMusic) SwitchMusic(false);
  // Silent when this tap turned the sound off.
  race_feedback::Play(SoundManager::Sound::ButtonClick);
  // Turning music or sound off is still confirmed by a pulse; turning vibration off asks for none.
  if (&setting != &kVibration) hud.ApplyVibration();
  race_feedback::DesignEvent(setting.offEvent);
  return true;
}

}  // namespace

void HUD::FirstCheck() {
  for (const Setting* setting : {&kVibration, &kMusic, &kSound}) {
    ShowPictures(*this, *setting, engine::PlayerPrefs::GetInt(setting->key, 1) == 1);
  }
  // If no sound manager exists yet, this does nothing, while the pictures above are already set.
  SwitchMusic(PlayerPref::Music() == 1);
}

void HUD::VibrationHandling(const std::string& status) { Switch(*this, kVibration, status); }

void HUD::MusicHandling(const std::string& status) { Switch(*this, kMusic, status); }

void HUD::SoundHandling(const std::string& status) { Switch(*this, kSound, status); }

void HUD::ApplyVibration() {
  if (PlayerPref::Vibration() == 1) sdk::Haptics::MediumImpact();
}

void HUD::SettingButtonEvent() { race_feedback::DesignEvent("GamePlay:SettingPressed"); }

void HUD::PrivacyPolicyURL() {
  PlayButtonClickSound();
  race_feedback::DesignEvent("MainMenu:SettingPopup:PrivacyPolicyPressed");
  // A page that cannot be opened is reported once on the engine log, and the game carries on.
  engine::Application::OpenURL(privacyPolicyURL);
}

void HUD::WithdrawConsentButtonPressed() {
  PlayButtonClickSound();
  race_feedback::DesignEvent("MainMenu:SettingPopup:WithdrawConsentPressed");
  if (UMPConsentManager* consent = UMPConsentManager::Instance) {
    // The answer comes through a callback that may outlive this HUD, so it holds a ref, checked
    // before use, and not a plain this.
    engine::Ref<HUD> self(this);
    consent->WihtdrawConsent([self](int status) {
      if (HUD* hud = self.get()) hud->ConsentStatus(status);
    });
  }
}

void HUD::ConsentStatus(int consentStatus) {
  // Status 1 only informs the player, 2 stores 0 under the CCPA key, and other values are ignored
  // without a message.
  if (consentStatus == 1) {
    ShowToast("Consent Not Required!", kToastSeconds);
  } else if (consentStatus == 2) {
    SetCCPAStatus(0);
  }
}

void HUD::SetCCPAStatus(int val) { engine::PlayerPrefs::SetInt("CCPA", val); }

void HUD::WithdrawConsentPopupShow() { race_feedback::DesignEvent("MainMenu:WithdrawConsentPopup:Show"); }

void HUD::WithdrawConsentPopupClose() { race_feedback::DesignEvent("MainMenu:WithdrawConsentPopup:Close"); }

void HUD::WithdrawConsentYesPressed() { race_feedback::DesignEvent("MainMenu:WithdrawConsentPopup:YesPressed"); }

void HUD::WithdrawConsentNoPressed() { race_feedback::DesignEvent("MainMenu:WithdrawConsentPopup:NoPressed"); }

// The amount is read when the reward arrives, not when the offer is tapped, so a call made while
// the ad is showing changes what is granted and what the toast says.
void HUD::NitroQuantity(int nitroQuantity) { _nitroQuantity = nitroQuantity; }

void HUD::NitroReward() {
  race_feedback::DesignEvent("Gameplay:Nitro:rAdTap");
  MediationHandler* ads = MediationHandler::Instance;
  // Without a mediation handler the tap is logged and the panel stays open.
  if (!ads) return;
  engine::Ref<HUD> self(this);
  // Only the first callback grants anything and needs the HUD. The other two just log that the ad
  // is about to show or is not loaded, so they capture nothing.
  ads->ShowRewardedVideo(
      [self] {
        if (HUD* hud = self.get()) hud->OnNitroRewarded();
      },
      [] { race_feedback::DesignEvent("Gameplay:NitroRewarded:AdWillDisplay"); },
      [] { race_feedback::DesignEvent("Gameplay:NitroRewarded:rAdNotLoaded"); }, "Gameplay_NitroRewarded", true);
}

void HUD::OnNitroRewarded() {
  race_feedback::DesignEvent("Gameplay:NitroRewarded:rewarded");
  // With 3 charges stored and a quantity of 5 the new total is 8. It is stored before any label is
  // touched, so the grant does not depend on a live race screen.
  const int nitros = PlayerPref::NitroAvailable() + _nitroQuantity;
  PlayerPref::SetNitroAvailable(nitros);
  if (InGameUI* race = InGameUI::instance) {
    if (engine::Text* label = race->nitroAvailableText.get()) label->text = std::to_string(nitros);
  }
  // Closes the offer the same way CrossButton does, with the game back at normal speed.
  SetShown(nitroPanel, false);
  engine::Time::SetTimeScale(1.f);
  ShowToast(std::to_string(_nitroQuantity) + " " + messageOnNitroAdded, kToastSeconds);
  if (MediationHandler* handler = MediationHandler::Instance) handler->LoadAdsOnStartClose();
}

}  // namespace game
