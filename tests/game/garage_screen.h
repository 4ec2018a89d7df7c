/*
 * Builds a small scene around the upgrade manager so that a test can tap upgrades and read the
 * results back. The GarageScreen constructor creates the objects, binds them and runs one engine
 * frame, so everything a test reads is set up when it returns. After that the test changes the
 * balance through the player preferences, which the wallet shares, and drives the manager directly
 * or through a button. ScriptedAds is left out until a test adds it, because the manager behaves
 * differently with and without an ad back end.
 */
#pragma once
// The upgrade screen as the tests need it: a wallet, the garage, a menu layer with the upgrade buttons,
// their cost labels and the wing bar, and the upgrade manager bound to them, on an in-memory store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/mediation_handler.h"
#include "game/garage/garage_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/toast.h"

namespace game::garage_test {

// An ad back end that answers each request as told, and counts them.
class ScriptedAds : public MediationHandler {
 public:
  enum class Answer { Reward, NotShown };
  Answer answer = Answer::Reward;
  std::vector<std::string> placements;
  int reloads = 0;

  // Adding the component is enough to put it in reach of the game code, which finds the back end
  // through Instance.
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    // Clears the pointer only while it still refers to this object, so destroying an old back end
    // does not unhook a newer one.
    if (Instance == this) Instance = nullptr;
  }
  void ShowRewardedVideo(Callback reward, Callback shown, Callback notShown, const std::string& placement,
                         bool /*runtimeLoading*/) override {
    // Recorded before the answer is chosen, so a request that ends in NotShown is counted too.
    placements.push_back(placement);
    if (answer == Answer::NotShown) {
      if (notShown) notShown();
      return;
    }
    // Both callbacks run inside the call, shown before reward, so a test sees the outcome as soon
    // as the upgrade method returns.
    if (shown) shown();
    if (reward) reward();
  }
  void ShowInterstitial(Callback /*done*/) override {}
  void LoadAdsOnStartClose() override { ++reloads; }
};

class GarageScreen {
 public:
  explicit GarageScreen(engine::Engine& engine, float cap = 10.f) : scene_(engine.scenes().active()) {
    scene_.CreateGameObject("CashManager").AddComponent<CashManager>();
    GarageManager::Instance();
    engine::GameObject& hudObject = scene_.CreateGameObject("HUD");
    engine::GameObject& upgradeObject = scene_.CreateGameObject("UpgradeManager");
    scene_.BeginBuild();
    hud = &hudObject.AddComponent<HUD>();
    hud->totalCash = Label("TotalCash");
    hud->speedButton = MakeButton("speedButton");
    hud->speedButtonTutorial = MakeButton("speedButtonTutorial");
    hud->handlerButton = MakeButton("handlerButton");
    hud->flightButton = MakeButton("flightButton");
    // Both members are bound to one Text, so a test may read the cost through either name.
    hud->speedButtonCashText = hud->speedCash = Label("speedCash");
    hud->speedTutorialButtonCashText = hud->speedCashTutorial = Label("speedCashTutorial");
    hud->handlingButtonCashText = hud->handlerCash = Label("handlerCash");
    hud->flightButtonCashText = hud->flightCash = Label("flightCash");
    hud->wingFiller = Image("wingFiller");
    hud->wingFillPercentage = Label("wingFillPercentage");
    hud->claimWing = MakeButton("claimWing");
    // Two effects for each upgrade, six in all.
    for (auto* effects : {&hud->speedCashParticle, &hud->handleCashParticle, &hud->FlightCashParticle}) {
      for (int i = 0; i < 2; ++i) effects->push_back(Effect("CashEffect"));
    }
    upgrades = &upgradeObject.AddComponent<UpgradeManager>();
    upgrades->hud = hud;
    // The cap is compared with a counter that starts at 1, so a cap of 5 leaves four purchases.
    upgrades->speedUpgradeRequired = upgrades->handlingUpdgradesRequired = upgrades->flightUpdgradesRequired = cap;
    upgrades->speedUpgardeFillbar = Image("speedBar");
    // The order matters: the stored wing reach is a zero-based index into this list, so 1 means
    // wings_type2.
    upgrades->wings = {{"wings_type1"}, {"wings_type2"}, {"wings_type3"}};
    scene_.EndBuild();
    engine.Frame();
  }

  static void SetBalance(int cash) { engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, cash); }
  static int Balance() { return engine::PlayerPrefs::GetInt(CashManager::hashKeyCash); }
  // Cash effects that played, over all three upgrades.
  int EffectsPlayed() const {
    int played = 0;
    for (const auto* effects : {&hud->speedCashParticle, &hud->handleCashParticle, &hud->FlightCashParticle}) {
      // Counts what is playing at this moment, not a running total; the effects do not loop, so
      // one that has ended drops out.
      for (const auto& effect : *effects) played += effect.get()->isPlaying() ? 1 : 0;
    }
    return played;
  }
  Toast& AddToast() {
    engine::GameObject& object = scene_.CreateGameObject("Toast");
    scene_.BeginBuild();
    // The message text is a child of the toast object and exists before the Toast component is
    // added.
    scene_.CreateGameObject("Message", &object.transform()).AddComponent<engine::Text>();
    Toast& toast = object.AddComponent<Toast>();
    scene_.EndBuild();
    return toast;
  }

  // Both point to components that belong to the scene; this class does not delete them.
  HUD* hud = nullptr;
  UpgradeManager* upgrades = nullptr;

 private:
  engine::Text& Label(const char* name) { return scene_.CreateGameObject(name).AddComponent<engine::Text>(); }
  engine::Image& Image(const char* name) { return scene_.CreateGameObject(name).AddComponent<engine::Image>(); }
  engine::Button& MakeButton(const char* name) { return scene_.CreateGameObject(name).AddComponent<engine::Button>(); }
  engine::ParticleSystem& Effect(const char* name) {
    auto& effect = scene_.CreateGameObject(name).AddComponent<engine::ParticleSystem>();
    effect.loop = false;
    return effect;
  }

  engine::Scene& scene_;
};

}  // namespace game::garage_test
