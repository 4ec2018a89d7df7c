#pragma once
// The menu layer of the garage and of the race: the main menu with its start tap, the settings panel,
// the nitro-for-ad panel, the upgrade screen's buttons and labels, the wing bar, the upgrade tutorials'
// pointers, the boost offer and the cover shown while scenes change. It also owns the haptic feedback.
// Other screens reach the live one through `Instance` and write its widgets directly.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/race_ui/button_bindings.h"
#include "sdk/ui_effects/ui_shiny.h"

namespace game {

class HUD : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;
  using Button = engine::Ref<engine::Button>;
  using Label = engine::Ref<engine::Text>;
  using Effect = engine::Ref<engine::ParticleSystem>;

  inline static HUD* Instance = nullptr;

  Object hudCanvas;
  Object upgradeCanvas, cashPannel;
  float scaleFactor = 1.1f;
  float duration = 0.3f;  // seconds
  engine::Ease easeType = engine::Ease::OutQuad;
  Object mainMenu, fakeOveraly, nitroPanel, SettingPanel;
  std::vector<Effect> speedCashParticle, handleCashParticle, FlightCashParticle;
  Effect confettiSuccess;
  Button speedButton, speedButtonTutorial, flightButton, handlerButton;
  Button reviveButton, cross, musicOn, musicOff, vibrationOn, vibrationOff, soundOn, soundOff, customizationButton;
  Button tapToPlay, fiveNitros, settingButton;
  Object musicOnImg, musicOffImg, vibrationOnImg, vibrationOffImg, soundOnImg, soundOffImg;
  Label totalCash, speedCash, speedCashTutorial, flightCash, handlerCash;
  std::string messageOnNitroAdded = "Nitros Added Sucessfully";
  Label speedButtonCashText, speedTutorialButtonCashText, handlingButtonCashText, flightButtonCashText;
  engine::Ref<sdk::UIShiny> speed, flight, handling;
  engine::Ref<engine::Image> wingBg, wingFiller;
  Label wingFillPercentage;
  Button claimWing;
  Object flightPointerTutorial, flightFadeTutorialScreen, speedPointerTutorial, speedFadeTutorialScreen,
      upgradePointerTutorial, upgradeFadeTutorialScreen;
  Object allButons, upgradesButtons, achievementPannel, missionPannel;
  std::shared_ptr<const engine::Template> GetBoostPannel;
  int levelForFlightTutorial = 0;
  int levelToTurnOnGetBoostPannel = 0;
  // The page the settings' privacy-policy button opens.
  std::string privacyPolicyURL = "https://slideracer.example.com/privacy";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Settings pictures and the music from the stored switches.
  void FirstCheck();
  // "On" or "Off"; anything else does nothing, as does switching to the state already stored.
  void VibrationHandling(const std::string& status);
  void MusicHandling(const std::string& status);
  void SoundHandling(const std::string& status);
  // One haptic pulse while the vibration switch is on.
  void ApplyVibration();
  void SettingButtonEvent();
  void PrivacyPolicyURL();
  void WithdrawConsentButtonPressed();
  void ConsentStatus(int consentStatus);
  void SetCCPAStatus(int val);
  void WithdrawConsentPopupShow();
  void WithdrawConsentPopupClose();
  void WithdrawConsentYesPressed();
  void WithdrawConsentNoPressed();

  // Nitro charges for a rewarded ad; the quantity is set before the offer.
  void NitroReward();
  void NitroQuantity(int nitroQuantity);
  void OnNitroRewarded();
  void CrossButton();

  // Flips the panel; opening pauses the game, closing resumes it.
  void TogglePannel(engine::GameObject& pannel);
  // Opens or closes the panel with its animation, without pausing.
  void TogglePannelWithOutTimeScale(engine::GameObject& pannel);
  void Animation(engine::GameObject& pannel);
  void ScaleButton(engine::GameObject& buttonObj);
  void PlayButtonClickSound();
  void UpgradePannel();
  void FakeOveraly();
  // Offers the boost at the first eligible race after the start, then at every second one.
  void InstantiateBoostPannel();
  void GoToStoreMenu();
  void LoadGarage();
  void loadLevel(const std::string& level);

 private:
  engine::Routine ShineLoop();
  engine::Routine LoadGarageRoutine();
  void Bind(const Button& button, void (HUD::*action)());

  int _nitroQuantity = 0;
  ButtonBindings bindings_;
};

}  // namespace game
