/*
 * Runs the menu layer's panels, button effects and scene changes. Awake publishes the instance and
 * applies the stored settings, OnEnable wires two buttons, and Start lays out the upgrade screen
 * when the active scene is the garage. Panels open and close either by freezing the time scale or
 * by an animation that leaves it alone. Scene loads raise the cover first so that it hides the
 * change.
 */
#include "game/race_ui/hud.h"

#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/common/upgrade_screen.h"
#include "game/race_ui/panel_animation.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/constant.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

constexpr int kLastLevelWithoutFlightTutorial = 2;
constexpr int kFirstBoostLevel = 2;
constexpr int kBoostEvery = 2;
constexpr float kPanelSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kLoadGarageDelaySeconds = 0.5f;

}  // namespace

void HUD::Awake() {
  Instance = this;
  levelForFlightTutorial = PlayerPref::LevelNumber();
  FirstCheck();
}

void HUD::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HUD::Bind(const Button& button, void (HUD::*action)()) {
  // The listener holds a plain this pointer, so it must not outlive the component; OnDisable drops
  // it.
  bindings_.Bind(button, [this, action] { (this->*action)(); });
}

void HUD::OnEnable() {
  Bind(fiveNitros, &HUD::NitroReward);
  Bind(settingButton, &HUD::SettingButtonEvent);
}

void HUD::OnDisable() { bindings_.UnbindAll(); }

void HUD::Start() {
  StartCoroutine("ShineLoop", ShineLoop());
  // Other scenes skip the upgrade layout; InGameUI::Start makes the same tutorial calls for the
  // race.
  if (engine::SceneManager::GetActiveScene().name() != "Garage") return;
  UpgradePannel();
  const int level = PlayerPref::LevelNumber();
  if (level <= kLastLevelWithoutFlightTutorial) PlayerPref::SetFlyUpgradeTutorial(0.f);
  if (UpgradeScreen* upgrades = UpgradeScreen::current()) upgrades->CheckUpgradeTutorials(level);
}

engine::Routine HUD::ShineLoop() {
  // One round takes 0.5 + 1.5 + 2 = 4 seconds: speed shines at 0.5, flight at 2 and handling at 4.
  // It repeats until the coroutine is stopped.
  for (;;) {
    co_await engine::WaitForSeconds{0.5f};
    if (sdk::UIShiny* shine = speed.get()) shine->Play();
    co_await engine::WaitForSeconds{1.5f};
    if (sdk::UIShiny* shine = flight.get()) shine->Play();
    co_await engine::WaitForSeconds{2.f};
    if (sdk::UIShiny* shine = handling.get()) shine->Play();
  }
}

void HUD::CrossButton() {
  engine::Time::SetTimeScale(1.f);
  SetShown(nitroPanel, false);
}

void HUD::TogglePannel(engine::GameObject& pannel) {
  PlayButtonClickSound();
  ApplyVibration();
  const bool opening = !pannel.activeSelf();
  pannel.SetActive(opening);
  engine::Time::SetTimeScale(opening ? 0.f : 1.f);
}

// A panel with its own animation component animates itself; the others grow and shrink.
void HUD::TogglePannelWithOutTimeScale(engine::GameObject& pannel) {
  PlayButtonClickSound();
  ApplyVibration();
  PanelAnimation* ownAnimation = pannel.GetComponent<PanelAnimation>();
  if (pannel.activeSelf()) {
    // The close step runs when the animation ends, by which time the panel may be gone, so it
    // holds refs and not the reference. The buttons stay hidden until then.
    engine::Ref<engine::GameObject> shown(pannel);
    engine::Ref<engine::GameObject> buttons = allButons;
    auto close = [shown, buttons] {
      if (engine::GameObject* panel = shown.get()) panel->SetActive(false);
      SetShown(buttons, true);
    };
    if (ownAnimation) {
      ownAnimation->SlideOut(close);
    } else {
      engine::Tween::Scale(pannel, engine::Vector3{0.f}, kPanelSeconds).OnComplete(close);
    }
    return;
  }
  SetShown(allButons, false);
  pannel.SetActive(true);
  if (!ownAnimation) {
    // The start size is set explicitly, because a panel that was not closed by the shrinking tween
    // may still be at full size.
    pannel.transform().SetLocalScale(engine::Vector3{0.f});
    engine::Tween::Scale(pannel, engine::Vector3{1.f}, kPanelSeconds);
  }
}

void HUD::Animation(engine::GameObject& pannel) {
  if (!pannel.activeSelf()) return;
  // A panel opened through TogglePannel froze the game, so this way of closing has to resume it as
  // well.
  engine::Time::SetTimeScale(1.f);
  engine::Ref<engine::GameObject> shown(pannel);
  engine::Tween::Scale(pannel, engine::Vector3{0.f}, kShrinkSeconds, engine::Ease::InBack).OnComplete([shown] {
    if (engine::GameObject* panel = shown.get()) panel->SetActive(false);
  });
}

void HUD::ScaleButton(engine::GameObject& buttonObj) {
  PlayButtonClickSound();
  // Stops a tween still running from an earlier tap, so that two of them do not drive the same
  // scale.
  engine::Tween::Cancel(buttonObj);
  engine::Ref<engine::GameObject> target(buttonObj);
  // Copied so that the second half needs no live HUD. With the defaults the button grows to 1.1 in
  // 0.3 seconds and returns to 1 in another 0.3.
  const float back = duration;
  const engine::Ease ease = easeType;
  engine::Tween::Scale(buttonObj, engine::Vector3{scaleFactor}, duration, easeType).OnComplete([target, back, ease] {
    if (engine::GameObject* object = target.get()) engine::Tween::Scale(*object, engine::Vector3{1.f}, back, ease);
  });
}

void HUD::PlayButtonClickSound() { race_feedback::Play(SoundManager::Sound::ButtonClick); }

void HUD::UpgradePannel() {
  SetShown(upgradeCanvas, true);
  SetShown(cashPannel, false);
  SetShown(allButons, false);
  SetShown(tapToPlay, false);
  SetShown(settingButton, false);
}

void HUD::FakeOveraly() { SetShown(fakeOveraly, true); }

void HUD::InstantiateBoostPannel() {
  // The counter falls on each call, also below the first boost level, where nothing resets it.
  // After an offer it is 2: the next call makes it 1 and shows nothing, the one after makes it 0
  // and offers again.
  --PlayerPref::canShowBooster;
  if (PlayerPref::canShowBooster > 0 || PlayerPref::LevelNumber() < kFirstBoostLevel) return;
  PlayerPref::canShowBooster = kBoostEvery;
  if (GetBoostPannel) engine::Instantiate(*GetBoostPannel, hudCanvas ? &hudCanvas.get()->transform() : nullptr);
}

void HUD::GoToStoreMenu() {
  PlayButtonClickSound();
  race_feedback::DesignEvent("GamePlay:GoToStorePressed");
  FakeOveraly();
  SetShown(mainMenu, false);
  Constant::isComingFromSplash = true;
  engine::SceneManager::LoadSceneAsync("Store");
}

void HUD::LoadGarage() { StartCoroutine("LoadGarageRoutine", LoadGarageRoutine()); }

engine::Routine HUD::LoadGarageRoutine() {
  FakeOveraly();
  // Gives the cover time on screen before the load begins.
  co_await engine::WaitForSeconds{kLoadGarageDelaySeconds};
  engine::SceneManager::LoadScene("Garage");
}

void HUD::loadLevel(const std::string& level) {
  FakeOveraly();
  engine::SceneManager::LoadScene(level);
}

}  // namespace game
