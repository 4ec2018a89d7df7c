/*
 * Adds a menu layer to a race UI that is already built, and connects the HUD and upgrade
 * components to it. The layer itself holds the loading cover, while the wing meter and the nitro
 * offer go into the race UI's own panels and the confetti hangs under the camera. The race UI's
 * panels therefore have to exist first; where one is missing, its widgets are skipped and the
 * HUD's matching references stay unset. The boost offer is only registered as a template here and
 * is not built.
 */
#include "scenes/race_hud.h"

#include <string>

#include "engine/render/particle_system.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/get_boost.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/hud.h"
#include "scenes/menu_palette.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kBarFill{0.4f, 0.8f, 1.f, 1.f};
// The button's label spells this number out in its own text, so the two have to change together.
constexpr int kNitrosForAnAd = 5;
const engine::Color kConfetti{1.f, 0.85f, 0.2f, 1.f};

// The offer's panel: the coming level, watch an ad for two nitros, or skip.
std::shared_ptr<const engine::Template> RegisterBoostOffer() {
  // The builder is stored under a name and loaded straight back, which gives the caller the shared
  // template that the HUD keeps.
  engine::Resources::Register(
      "Race/GetBoost",
      {"GetBoost", [](engine::Scene& scene) -> GameObject& {
         GameObject& root = scene.CreateGameObject("GetBoost");
         // The root covers its whole parent with a dark image, and the card with the texts and
         // buttons lies on top. The component sits on the root, the object that the builder
         // returns.
         root.AddComponent<engine::RectTransform>().StretchToParent();
         root.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};
         GameObject& card =
             MakeImage(scene, "BoostCard", root.transform(), {.size = {560.f, 380.f}}, palette::kPanel).gameObject();
         auto& boost = root.AddComponent<game::GetBoost>();
         MakeLabel(scene, "BoostTitle", card.transform(), {.anchor = {0.5f, 0.88f}, .size = {520.f, 60.f}}, "BOOST!",
                   52);
         boost.levelNum =
             MakeLabel(scene, "levelNum", card.transform(), {.anchor = {0.5f, 0.7f}, .size = {520.f, 50.f}}, "", 36);
         MakeLabel(scene, "BoostOffer", card.transform(), {.anchor = {0.5f, 0.52f}, .size = {520.f, 50.f}},
                   "Start with 2 extra nitros", 32);
         boost.rAdButton =
             MakeButton(scene, "rAdButton", card.transform(), {.anchor = {0.5f, 0.3f}, .size = {380.f, 80.f}},
                        palette::kAction, "WATCH AD: +2 NITRO");
         boost.skip = MakeButton(scene, "skip", card.transform(), {.anchor = {0.5f, 0.06f}, .size = {240.f, 64.f}},
                                 palette::kQuiet, "NO THANKS");
         return root;
       }});
  return engine::Resources::Load("Race/GetBoost");
}

}  // namespace

void BuildRaceHud(engine::Scene& scene, game::InGameUI& ui, GameObject& camera, const game::ShopData& shop) {
  GameObject& layer = MakeFullGroup(scene, "RaceHud", ui.transform());
  auto& hud = layer.AddComponent<game::HUD>();
  hud.hudCanvas = ui.gameObject();
  hud.GetBoostPannel = RegisterBoostOffer();

  // Bursts in front of the camera when the goal pool is reached.
  GameObject& burst = scene.CreateGameObject("confettiSuccess", &camera.transform());
  // As a child of the camera the burst keeps its place in view: below the centre, 4 units ahead
  // and turned to shoot upwards.
  burst.transform().SetLocalPosition({0.f, -1.5f, 4.f});
  burst.transform().SetLocalRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));
  auto& confetti = burst.AddComponent<engine::ParticleSystem>();
  confetti.loop = false;
  confetti.duration = 0.6f;
  // Over the 0.6 seconds of one burst this gives about 72 pieces.
  confetti.emissionRate = 120.f;
  confetti.startSpeed = 6.f;
  confetti.startSize = 0.12f;
  confetti.coneAngle = 40.f;
  // A piece shot straight up at 6 stops after 1 second, 3 units higher, and has dropped about 1
  // unit again when its 1.6 seconds end.
  confetti.gravity = {0.f, -6.f, 0.f};
  confetti.startLifetime = 1.6f;
  confetti.startColor = kConfetti;
  hud.confettiSuccess = confetti;

  if (GameObject* complete = ui.LevelComplete.get()) {
    GameObject& wing =
        MakeGroup(scene, "WingMeter", complete->transform(), {.anchor = {0.5f, 0.44f}, .size = {520.f, 56.f}});
    MakeLabel(scene, "WingTitle", wing.transform(), {.anchor = {0.f, 0.5f}, .size = {160.f, 40.f}}, "NEXT WING", 28)
        .alignment = engine::TextAnchor::MiddleLeft;
    // The anchor is also the pivot, so the bar starts at 0.62 * (520 - 240) = 173.6 and ends at
    // 413.6. That fits between the title, which ends at 160, and the claim button, which starts at
    // 430. Background, filler and percentage share this placement to stay aligned.
    const Placement bar{.anchor = {0.62f, 0.5f}, .size = {240.f, 28.f}};
    hud.wingBg = MakeImage(scene, "wingBg", wing.transform(), bar, palette::kBarBack);
    hud.wingFiller = MakeFillBar(scene, "wingFiller", wing.transform(), bar, kBarFill);
    hud.wingFillPercentage = MakeLabel(scene, "wingFillPercentage", wing.transform(), bar, "", 24);
    engine::Button& claim = MakeButton(scene, "claimWing", wing.transform(),
                                       {.anchor = {1.f, 0.5f}, .size = {90.f, 50.f}}, palette::kAction, "NEW!");
    // The button is both disabled and hidden, so offering the claim takes two steps: activate the
    // object and make it interactable.
    claim.interactable = false;
    claim.gameObject().SetActive(false);
    // The new wing is fitted already: the claim takes the player to the garage to see it.
    claim.onClick.AddListener([race = engine::Ref<game::InGameUI>(ui)] {
      if (game::InGameUI* controller = race.get()) controller->NextLevel();
    });
    hud.claimWing = claim;
  }
  // Out of nitro: five more for an ad, beside the panel's close button.
  if (GameObject* nitroPanel = ui.NitroPanel.get()) {
    hud.nitroPanel = *nitroPanel;
    hud.fiveNitros = MakeButton(scene, "fiveNitros", nitroPanel->transform(),
                                {.anchor = {0.5f, 0.3f}, .size = {260.f, 90.f}, .offset = {-160.f, 0.f}},
                                palette::kAction, "+5 NITRO (AD)");
    // Called after the button is assigned, so the HUD already holds it when the amount is set.
    hud.NitroQuantity(kNitrosForAnAd);
  }
  auto& upgrades = layer.AddComponent<game::UpgradeManager>();
  // The upgrade component sits on the same object as the HUD and takes its limits from the shop
  // data, so the race reads the values from one source.
  upgrades.hud = hud;
  upgrades.startFillAmount = shop.startFillAmount;
  upgrades.speedUpgradeRequired = shop.speedUpgradeRequired;
  upgrades.handlingUpdgradesRequired = shop.handlingUpdgradesRequired;
  upgrades.flightUpdgradesRequired = shop.flightUpdgradesRequired;
  // Wings are added in the order of the shop's list, and all use the colours of the meter above.
  for (const std::string& wing : shop.earnableWings) upgrades.wings.push_back({wing, palette::kBarBack, kBarFill});

  GameObject& cover = MakePanel(scene, "fakeOveraly", layer.transform(), palette::kCover);
  MakeLabel(scene, "Loading", cover.transform(), {.anchor = {0.5f, 0.5f}, .size = {600.f, 80.f}}, "LOADING...", 48);
  // The cover starts hidden; the HUD's reference is what allows it to be shown later.
  cover.SetActive(false);
  hud.fakeOveraly = cover;
}

}  // namespace scenes
