/*
 * Runs the garage's speed, handling and flight upgrades and the meter that earns wings. The three
 * upgrades share one path, and a Family constant for each names the stored values, widgets and
 * events it works on. A tap reads price and balance from HUD labels, then upgrades and charges,
 * offers a rewarded ad, or says the maximum is reached. Increment raises the selected car's bonus,
 * price and count, and DisableButton closes families at their cap; only SetUpScreen opens them
 * again. FillWings runs apart from this as a coroutine and ends in UnlockWing once the meter is
 * full.
 */
#include "game/garage/upgrade_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/mediation_handler.h"
#include "game/common/play_actions.h"
#include "game/common/scene_effects.h"
#include "game/garage/customization_ui.h"
#include "game/garage/garage_feedback.h"
#include "game/garage/garage_manager.h"
#include "game/garage/upgrade_tutorials.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/label_amount.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"

namespace game {

// What tells the three upgrades apart: their stored values, widgets, events and ad placement.
struct UpgradeManager::Family {
  // The constants below fill these fields by position, so a field added, removed or moved here
  // must be matched in kSpeed, kHandling and kFlight.
  float UpgradeManager::*cap;
  bool UpgradeManager::*canUpgrade;
  // Takes the stored count before the upgrade and returns what the upgrade adds to the bonus.
  float (*increment)(int);
  float (*getBonus)(const std::string&);
  void (*setBonus)(const std::string&, float);
  float (*getCost)(const std::string&);
  void (*setCost)(const std::string&, float);
  int (*getCount)(const std::string&);
  void (*setCount)(const std::string&, int);
  HUD::Label HUD::*costRead;
  std::vector<HUD::Label HUD::*> costWritten;
  // Tap turns off the first of these at the maximum, so the list must not be empty;
  // SetInteractable switches them all.
  std::vector<HUD::Button HUD::*> hudButtons;
  std::vector<engine::Ref<engine::Button> UpgradeManager::*> priceButtons;
  std::vector<engine::Ref<engine::Image> UpgradeManager::*> bars;
  std::vector<HUD::Effect> HUD::*cashEffects;
  // Names the manager's index of the cash effect to play next, which Increment advances and wraps.
  int UpgradeManager::*effectIndex;
  // Null where there is no tutorial to finish, as for handling.
  void (*tutorialStep)(HUD&);
  bool refreshCashListeners;
  const char* pressedEvent;
  const char* placement;
  // Ends in a colon because the last part is appended: for speed, "rAdTap" makes
  // "Gameplay:MenuUpgrade:Speed:rAdTap".
  const char* adEventPrefix;
};

namespace {

using Self = UpgradeManager;

constexpr float kCostGrowth = 0.3f;
constexpr float kSmallestStep = 0.1f;
constexpr float kToastSeconds = 2.5f;
// Share of the meter one run adds. From empty, six runs reach about 0.9 and the seventh aims at
// 1.05, which the clamp cuts to 1.
constexpr float kWingFillStep = 0.15f;
constexpr float kWingFillDelaySeconds = 0.2f;
constexpr float kWingFillSeconds = 0.8f;
constexpr int kTutorialDone = 2;

std::string SelectedCar() { return GarageManager::Instance().GetSelectedCar(); }

// r / 10 with r the step rounded half to even, never below a tenth.
float Step(float a) { return std::max(static_cast<float>(engine::Mathf::RoundToInt(a)) / 10.f, kSmallestStep); }

void Hide(HUD& hud, std::initializer_list<HUD::Object HUD::*> objects) {
  for (HUD::Object HUD::*object : objects) SetShown(hud.*object, false);
}

// Acts only while the stored stage is 1 and moves it to 2, so later speed upgrades return at the
// first line.
void SpeedTutorialStep(HUD& hud) {
  if (PlayerPref::SpeedUpgradeTutorial() != 1) return;
  PlayerPref::SetSpeedUpgradeTutorial(kTutorialDone);
  Hide(hud, {&HUD::speedFadeTutorialScreen, &HUD::speedPointerTutorial, &HUD::upgradeFadeTutorialScreen,
             &HUD::upgradePointerTutorial});
  SetShown(hud.speedButtonTutorial, false);
}

// The same step for flight, whose stage is stored as a float, hence the float comparison and the
// cast.
void FlightTutorialStep(HUD& hud) {
  if (PlayerPref::FlyUpgradeTutorial() != 1.f) return;
  PlayerPref::SetFlyUpgradeTutorial(static_cast<float>(kTutorialDone));
  Hide(hud, {&HUD::flightFadeTutorialScreen, &HUD::upgradeFadeTutorialScreen, &HUD::upgradePointerTutorial,
             &HUD::flightPointerTutorial});
}

// The speed tutorial has its own button, price label, price button and bar. Each list names both
// copies so that they change together.
const Self::Family kSpeed{&Self::speedUpgradeRequired,
                          &Self::canUpgradeSpeed,
                          &Self::CalculateSpeedIncrement,
                          &PlayerPref::GetCarSpeed,
                          &PlayerPref::SetCarSpeed,
                          &PlayerPref::GetCashForSpeed,
                          &PlayerPref::SetCashForSpeed,
                          &PlayerPref::GetCountForSpeed,
                          &PlayerPref::SetCountForSpeed,
                          &HUD::speedCash,
                          {&HUD::speedButtonCashText, &HUD::speedTutorialButtonCashText},
                          {&HUD::speedButton, &HUD::speedButtonTutorial},
                          {&Self::speedCashTextButton, &Self::speedCashTutorialTextButton},
                          {&Self::speedUpgardeFillbar, &Self::speedTutorialUpgardeFillbar},
                          &HUD::speedCashParticle,
                          &Self::i,
                          &SpeedTutorialStep,
                          true,
                          "GamePlay:MenuUpgrade:SpeedUpgradePressed",
                          "MenuUpgrade_Speed",
                          "Gameplay:MenuUpgrade:Speed:"};

const Self::Family kHandling{&Self::handlingUpdgradesRequired,
                             &Self::canUpgradeHandling,
                             &Self::CalculateHandlingIncrement,
                             &PlayerPref::GetCarHandling,
                             &PlayerPref::SetCarHandling,
                             &PlayerPref::GetCashForHandling,
                             &PlayerPref::SetCashForHandling,
                             &PlayerPref::GetCountForHandling,
                             &PlayerPref::SetCountForHandling,
                             &HUD::handlerCash,
                             {&HUD::handlingButtonCashText},
                             {&HUD::handlerButton},
                             {&Self::handlerCashTextButton},
                             {&Self::handlingUpgardeFillbar},
                             &HUD::handleCashParticle,
                             &Self::j,
                             nullptr,
                             true,
                             "GamePlay:MenuUpgrade:HandlerUpgradePressed",
                             "MenuUpgrade_Handling",
                             "Gameplay:MenuUpgrade:Handling:"};

// Tap recognises flight by this constant's address, as Increment does speed, so a Family is passed
// by reference and not copied.
const Self::Family kFlight{&Self::flightUpdgradesRequired,
                           &Self::canUpgradeFlight,
                           &Self::CalculateFlyingIncrement,
                           &PlayerPref::GetCarFlyTimer,
                           &PlayerPref::SetCarFlyTimer,
                           &PlayerPref::GetCashForFlight,
                           &PlayerPref::SetCashForFlight,
                           &PlayerPref::GetCountForFlyTimer,
                           &PlayerPref::SetCountForFlyTimer,
                           &HUD::flightCash,
                           {&HUD::flightButtonCashText},
                           {&HUD::flightButton},
                           {&Self::flightcashTextButton},
                           {&Self::flightUpgardeFillbar, &Self::flightTutporialUpgardeFillbar},
                           &HUD::FlightCashParticle,
                           &Self::k,
                           &FlightTutorialStep,
                           false,
                           "GamePlay:MenuUpgrade:FlightUpgradePressed",
                           "MenuUpgrade_Flight",
                           "Gameplay:MenuUpgrade:Flight:"};

const Self::Family* const kFamilies[] = {&kSpeed, &kHandling, &kFlight};

// The cast drops any fraction, so the labels show whole amounts.
void WriteCost(HUD& hud, const Self::Family& family, float cost) {
  for (HUD::Label HUD::*label : family.costWritten) {
    if (engine::Text* text = (hud.*label).get()) text->text = std::to_string(static_cast<int64_t>(cost));
  }
}

// The fill is startFillAmount plus the count's share of the cap: with 0.1, a count of 3 and a cap
// of 10 it is 0.1 + 0.3 = 0.4. A count of 0 therefore still shows the starting fill.
void FillBars(Self& manager, const Self::Family& family, int counter) {
  for (engine::Ref<engine::Image> Self::*bar : family.bars) {
    if (engine::Image* image = (manager.*bar).get()) {
      image->SetFillAmount(manager.startFillAmount + static_cast<float>(counter) / (manager.*family.cap));
    }
  }
}

}  // namespace

float UpgradeManager::CalculateSpeedIncrement(int updateCount) {
  if (updateCount < 2) return 1.f;
  return Step(10.f / (static_cast<float>(updateCount - 2) / 5.f + 1.f));
}

// Falls faster than speed: a count of 4 already gives 10 / 2 = 5, so 0.5.
float UpgradeManager::CalculateHandlingIncrement(int updateCount) {
  if (updateCount < 2) return 1.f;
  return Step(10.f / (static_cast<float>(updateCount - 2) * 0.5f + 1.f));
}

// The gain starts to shrink one upgrade sooner than for the other two: a count of 1 still gives 1,
// and a count of 4 gives 10 / 2 = 5, so 0.5.
float UpgradeManager::CalculateFlyingIncrement(int updateCount) {
  if (updateCount < 1) return 1.f;
  return Step(10.f / (static_cast<float>(updateCount - 1) / 3.f + 1.f));
}

// Adds 30 percent with the fraction of the rise cut off, so whole prices stay whole: 50 becomes
// 65, then 65 + 19 = 84.
float UpgradeManager::NextCost(float cost) { return cost + std::trunc(cost * kCostGrowth); }

void UpgradeManager::Awake() {
  Instance = this;
  canUpgradeSpeed = canUpgradeFlight = canUpgradeHandling = true;
  ShowWingLook();
}

// Clears the pointer only if it is still this manager, so one that woke later and took over is not
// unregistered.
void UpgradeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Colours the meter for the wing that WingReach points at. An index outside wings leaves the
// colours as they are.
void UpgradeManager::ShowWingLook() {
  HUD* owner = hud.get();
  const int reach = PlayerPref::WingReach();
  if (!owner || reach < 0 || reach >= static_cast<int>(wings.size())) return;
  if (engine::Image* bg = owner->wingBg.get()) bg->color = wings[static_cast<size_t>(reach)].wingBg;
  if (engine::Image* fill = owner->wingFiller.get()) fill->color = wings[static_cast<size_t>(reach)].wingFiller;
}

// The callback holds a plain this pointer, so it relies on OnDisable unbinding everything before
// the manager goes away.
void UpgradeManager::Bind(const engine::Ref<engine::Button>& button, void (UpgradeManager::*action)()) {
  bindings_.Bind(button, [this, action] { (this->*action)(); });
}

void UpgradeManager::OnEnable() {
  if (HUD* owner = hud.get()) {
    Bind(owner->speedButton, &UpgradeManager::SpeedUpgrade);
    Bind(owner->speedButtonTutorial, &UpgradeManager::SpeedUpgrade);
    Bind(owner->flightButton, &UpgradeManager::FlightUpgrade);
    Bind(owner->handlerButton, &UpgradeManager::HandlerUpgrade);
    Bind(owner->tapToPlay, &UpgradeManager::DisableCar);
  }
  Bind(speedCashTextButton, &UpgradeManager::SpeedUpgrade);
  Bind(speedCashTutorialTextButton, &UpgradeManager::SpeedUpgrade);
  Bind(flightcashTextButton, &UpgradeManager::FlightUpgrade);
  Bind(handlerCashTextButton, &UpgradeManager::HandlerUpgrade);
  // Car changes before Start are ignored, because Start sets the screen up for whichever car is
  // selected by then.
  carListener_ = GarageManager::carUpdate.AddListener([this](const std::string&) {
    if (started_) SetUpScreen();
  });
}

void UpgradeManager::OnDisable() {
  bindings_.UnbindAll();
  GarageManager::carUpdate.RemoveListener(carListener_);
  carListener_ = 0;
}

void UpgradeManager::DisableCar() { SetShown(demoCarSpawnPoint, false); }

void UpgradeManager::Start() {
  started_ = true;
  SetUpScreen();
}

// For the selected car: its model, its prices (seeded at 50 on a first visit), its bars, and which of
// its upgrades are still open. Runs again whenever another car is selected.
void UpgradeManager::SetUpScreen() {
  SpawnDemoCar();
  HUD* owner = hud.get();
  for (const Family* family : kFamilies) {
    // Each family is opened first and ButtonState below closes those at their cap. Without this,
    // switching from a fully upgraded car to a fresh one would leave the fresh one closed.
    this->*family->canUpgrade = true;
    SetInteractable(*family, true);
    // Writing back what was just read turns the starting price of a first visit into a stored one.
    family->setCost(carKeyCalue, family->getCost(carKeyCalue));
    if (owner) WriteCost(*owner, *family, family->getCost(carKeyCalue));
    FillBars(*this, *family, family->getCount(carKeyCalue));
  }
  ButtonState();
  if (CashManager* wallet = CashManager::Instance()) wallet->CallOnCashUpdate();
}

void UpgradeManager::SpawnDemoCar() {
  const std::string selected = SelectedCar();
  // Set before the early return, since the prices, counts and bars in SetUpScreen need the key
  // even when there is no spot to show a model.
  carKeyCalue = selected;
  engine::GameObject* spot = demoCarSpawnPoint.get();
  if (!spot) return;
  for (const auto& car : cars) {
    if (!car || car->name != selected) continue;
    // The old model goes only once a template with the selected name is found, so an unmatched key
    // leaves it standing. It is picked before the new one is added, while the first child is still
    // the old model.
    const auto& children = spot->transform().children();
    if (!children.empty()) engine::Destroy(children.front()->gameObject());
    engine::GameObject& shown = engine::Instantiate(*car, &spot->transform());
    shown.transform().SetLocalRotation(engine::Quat::identity);
    shown.transform().SetLocalPosition(engine::Vec3::zero);
    shown.transform().SetLocalScale(engine::Vector3{2.7f});
    return;
  }
}

// Reads both amounts back from the labels on screen; a label that is absent counts as 0.
void UpgradeManager::CashSetting(engine::Text* text) {
  const HUD* owner = hud.get();
  const engine::Text* balance = owner ? owner->totalCash.get() : nullptr;
  totalCash = balance ? LabelAmount(balance->text) : 0;
  cashNeeded = text ? LabelAmount(text->text) : 0;
}

void UpgradeManager::SpeedUpgrade() { Tap(kSpeed); }

void UpgradeManager::HandlerUpgrade() { Tap(kHandling); }

void UpgradeManager::FlightUpgrade() { Tap(kFlight); }

// Three outcomes: open but too expensive leads to an ad offer, open and affordable upgrades and
// charges, and closed shows the toast. Whichever it is, the caps are checked again at the end.
void UpgradeManager::Tap(const Family& family) {
  HUD* owner = hud.get();
  // Reset on each tap, because Increment plays the cash particles only while this is false; the ad
  // path sets it again.
  upgradeOnRad = false;
  CashSetting(owner ? (owner->*family.costRead).get() : nullptr);
  if (&family == &kFlight) cashRequiredForFlightTutotial = cashNeeded;
  CashManager* wallet = CashManager::Instance();
  const bool canUpgrade = this->*family.canUpgrade;
  if (canUpgrade && !wallet->CanConsumeCash(cashNeeded)) {
    upgradeOnRad = true;
    OfferRewarded(family);
  } else if (canUpgrade) {
    // The upgrade and its charge reach the store together.
    engine::PlayerPrefs::Batch purchase;
    Increment(family);
    // Charges the amount that was checked above, not the higher next price that Increment has just
    // stored.
    wallet->ConsumeCash(cashNeeded);
    race_feedback::DesignEvent(family.pressedEvent);
  } else {
    garage_feedback::ShowToast("MAXIMUM UPGRADED!", kToastSeconds);
    if (owner) {
      if (engine::Button* button = (owner->*family.hudButtons.front()).get()) button->interactable = false;
    }
  }
  if (owner) owner->ApplyVibration();
  // This tap may have reached the cap: with a cap of 10, going from 9 to 10 closes the family
  // here.
  DisableButton();
}

// Offers the upgrade in exchange for an ad. No cash is taken, but the reward goes through
// Increment, so the price and count rise as for a paid one.
void UpgradeManager::OfferRewarded(const Family& family) {
  const std::string prefix = family.adEventPrefix;
  race_feedback::DesignEvent(prefix + "rAdTap");
  MediationHandler* ads = MediationHandler::Instance;
  if (!ads) return;
  // The reward can arrive after this manager is destroyed, so the callback holds a Ref and checks
  // it. The Family pointer needs no such care, as the families are constants that live as long as
  // the program.
  engine::Ref<UpgradeManager> self(this);
  const Family* chosen = &family;
  ads->ShowRewardedVideo(
      [self, chosen, prefix] {
        UpgradeManager* manager = self.get();
        if (!manager) return;
        // Set again here because another tap may have cleared it since the ad was offered.
        manager->upgradeOnRad = true;
        manager->Increment(*chosen);
        race_feedback::DesignEvent(prefix + "rewarded");
        if (MediationHandler* handler = MediationHandler::Instance) handler->LoadAdsOnStartClose();
        // Tap ran its own check before a late reward raised the count, so the caps are checked
        // once more.
        manager->DisableButton();
      },
      [prefix] { race_feedback::DesignEvent(prefix + "AdWillDisplay"); },
      [prefix] {
        race_feedback::DesignEvent(prefix + "rAdNotLoaded");
        garage_feedback::ShowToast("Ad Not Available!", kToastSeconds);
      },
      family.placement, true);
}

// Applies one upgrade to the car selected at this moment, for paid and ad upgrades alike. It does
// not check the cap or take cash; that is left to Tap.
void UpgradeManager::Increment(const Family& family) {
  HUD* owner = hud.get();
  if (owner && family.tutorialStep) family.tutorialStep(*owner);
  carKeyCalue = SelectedCar();
  const float bonus = family.getBonus(carKeyCalue);
  const int counter = family.getCount(carKeyCalue);
  const float cost = family.getCost(carKeyCalue);
  // Uses the count from before the upgrade; the raised count is stored below and passed to the
  // bars.
  family.setBonus(carKeyCalue, bonus + family.increment(counter));
  race_feedback::Play(SoundManager::Sound::CashDeduction);
  const float nextCost = NextCost(cost);
  family.setCost(carKeyCalue, nextCost);
  family.setCount(carKeyCalue, counter + 1);
  if (&family == &kSpeed) CountPlayAction(AchievementName::UpgradeSpeed);
  if (owner && !upgradeOnRad) {
    std::vector<HUD::Effect>& effects = owner->*family.cashEffects;
    int& index = this->*family.effectIndex;
    if (!effects.empty()) {
      // Bounds the index in case the list is shorter than it was, then steps on in a circle: with
      // three effects the order is 0, 1, 2, 0.
      index = std::clamp(index, 0, static_cast<int>(effects.size()) - 1);
      if (engine::ParticleSystem* effect = effects[static_cast<size_t>(index)].get()) effect->Play();
      index = (index + 1) % static_cast<int>(effects.size());
    }
  }
  race_feedback::Play(SoundManager::Sound::Upgrade);
  if (SceneEffects* effects = SceneEffects::current()) effects->PlayUpgrade();
  if (owner) WriteCost(*owner, family, nextCost);
  FillBars(*this, family, counter + 1);
  if (family.refreshCashListeners) CashManager::Instance()->CallOnCashUpdate();
  if (CustomizationUi* preview = customizationUi.get()) preview->AssignData();
}

// Absent buttons are skipped by both.
void UpgradeManager::ButtonState() { DisableButton(); }

// Counters and caps compare as floats, as the caps are authored.
void UpgradeManager::DisableButton() {
  const std::string car = SelectedCar();
  for (const Family* family : kFamilies) {
    if (static_cast<float>(family->getCount(car)) < this->*family->cap) continue;
    this->*family->canUpgrade = false;
    SetInteractable(*family, false);
  }
}

// Switches the HUD buttons and the manager's own price buttons together, since both start the same
// upgrade.
void UpgradeManager::SetInteractable(const Family& family, bool interactable) {
  if (HUD* owner = hud.get()) {
    for (HUD::Button HUD::*button : family.hudButtons) {
      if (engine::Button* target = (owner->*button).get()) target->interactable = interactable;
    }
  }
  for (engine::Ref<engine::Button> UpgradeManager::*button : family.priceButtons) {
    if (engine::Button* target = (this->*button).get()) target->interactable = interactable;
  }
}

// Gives other code the live manager through its UpgradeScreen side; null once OnDestroy has
// cleared Instance, so callers must check.
UpgradeScreen* UpgradeScreen::current() { return UpgradeManager::Instance; }

void UpgradeManager::CheckUpgradeTutorials(int levelIndex) {
  upgrade_tutorials::CheckSpeedTutorial(levelIndex);
  upgrade_tutorials::CheckFlightTutorial();
}

// Answers for the car in carKeyCalue, which SpawnDemoCar and Increment set, so the screen must
// have been set up first.
bool UpgradeManager::FlightUpgradesComplete() const {
  return static_cast<float>(PlayerPref::GetCountForFlyTimer(carKeyCalue)) >= flightUpdgradesRequired;
}

// Returns while the animation is still to run; the stored fill and any unlocked wing follow when
// the routine finishes.
void UpgradeManager::FillWings() { StartCoroutine(WingFillRoutine()); }

engine::Routine UpgradeManager::WingFillRoutine() {
  HUD* owner = hud.get();
  // Held as Refs and looked up again on each show, because the widgets may be destroyed while the
  // routine waits.
  engine::Ref<engine::Image> filler = owner ? owner->wingFiller : nullptr;
  engine::Ref<engine::Text> percentage = owner ? owner->wingFillPercentage : nullptr;
  auto show = [&filler, &percentage](float fill) {
    if (engine::Image* bar = filler.get()) bar->SetFillAmount(fill);
    if (engine::Text* label = percentage.get()) {
      label->text = std::to_string(engine::Mathf::RoundToInt(fill * 100.f)) + "%";
    }
  };
  float fill = PlayerPref::WingFillReach();
  show(fill);
  const float target = PlayerPref::WingFillReach() + kWingFillStep;
  co_await engine::WaitForSeconds{kWingFillDelaySeconds};
  float elapsed = 0.f;
  while (elapsed < kWingFillSeconds) {
    // Each frame covers a growing share of what is left to the target, half of it at 0.4 seconds,
    // so the bar eases in. Clamp01 stops a target such as 1.05 at exactly 1, which is what lets
    // the test for a full meter below use equality.
    fill = engine::Mathf::Clamp01(fill + engine::Mathf::Clamp01(elapsed / kWingFillSeconds) * (target - fill));
    show(fill);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Stored before the unlock, which puts the meter back to 0; the other way round, the full value
  // would overwrite that reset.
  PlayerPref::SetWingFillReach(fill);
  // Fetched again, as the HUD may have gone during the waits above.
  owner = hud.get();
  engine::Button* claim = owner ? owner->claimWing.get() : nullptr;
  // A claim that cannot be made is not shown either.
  const bool earned = fill == 1.f && PlayerPref::WingReach() < static_cast<int>(wings.size());
  if (claim) {
    claim->interactable = earned;
    claim->gameObject().SetActive(earned);
  }
  if (earned) UnlockWing();
}

// Grants the wing at WingReach to the selected car and fits it. An index outside wings grants
// nothing.
void UpgradeManager::UnlockWing() {
  const int reach = PlayerPref::WingReach();
  if (reach < 0 || reach >= static_cast<int>(wings.size())) return;
  const std::string car = SelectedCar();
  const std::string& wing = wings[static_cast<size_t>(reach)].WingID;
  // Groups the purchase, the selection, the emptied meter and the new reach, so they are stored
  // together.
  engine::PlayerPrefs::Batch unlock;
  GarageManager& garage = GarageManager::Instance();
  garage.PurchaseAddon(car, wing, "Wings");
  garage.SelectPurchasedAddon(car, wing, "Wings");
  PlayerPref::SetWingFillReach(0.f);
  // The index stops at the last wing and so stays valid for ShowWingLook: with three wings it goes
  // from 1 to 2 and remains there.
  if (reach < static_cast<int>(wings.size()) - 1) PlayerPref::SetWingReach(reach + 1);
}

}  // namespace game
