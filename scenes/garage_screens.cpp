// The garage's upgrade screen, main menu and settings panel.
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/button_click_event.h"
#include "game/garage/customization_ui.h"
#include "game/garage/upgrade_menu_btn.h"
#include "game/race_ui/cash_text.h"
#include "game/race_ui/panel_animation.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"
#include "scenes/garage_widgets.h"
#include "scenes/menu_palette.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

// Colours of the pictures behind the settings switches: green marks the ON half, red the OFF half.
const engine::Color kOnColor{0.2f, 0.8f, 0.35f, 1.f};
const engine::Color kOffColor{0.8f, 0.25f, 0.2f, 1.f};
// The upgrade screen's bottom row: the three upgrades and the race button.
const engine::Vector2 kUpgradeButtonSize{250.f, 130.f};

// Adds the click component and hands the same button back, so that the call can wrap MakeButton
// inside a larger expression.
engine::Button& Squashy(engine::Button& button) {
  button.gameObject().AddComponent<game::ButtonClickEvent>();
  return button;
}

// A bar over a dark track; returns the fill.
engine::Image& Bar(engine::Scene& scene, const std::string& name, engine::Transform& parent, const Placement& at) {
  MakeImage(scene, name + "Track", parent, at, palette::kBarBack);
  return MakeFillBar(scene, name, parent, at, palette::kBarFill);
}

// Describes one column of the bottom row. The name is also the prefix of its parts: "speedButton"
// gives "speedButtonTitle", "speedButtonCash" and "speedButtonBar".
struct UpgradeColumn {
  const char* name;
  const char* caption;
  float fromX, toX;  // share of the screen's width
};

// References to widgets the scene owns, bundled so that the caller can store them in the HUD and
// the upgrade manager. Use it during the build and do not keep it.
struct UpgradeWidgets {
  engine::Button& button;
  engine::Text& price;
  engine::Image& bar;
  GameObject& barTrack;
};

// One upgrade: its button with the price and the two faces, and the bar of levels bought above it.
UpgradeWidgets AddUpgradeColumn(engine::Scene& scene, engine::Transform& parent, const UpgradeColumn& column) {
  const std::string name = column.name;
  engine::Button& button =
      Squashy(MakeButton(scene, name, parent, BottomRow(0.5f, kUpgradeButtonSize), palette::kAction, ""));
  // Replaces the horizontal placement from BottomRow, so the 250 width above gives way to a share
  // of the screen; the height and vertical position stay.
  SpanAcross(button.gameObject(), column.fromX, column.toX);
  // Faded once its upgrade is at the top: the price on it can no longer be paid.
  button.disabledAlpha = 0.35f;
  engine::Text& title = MakeLabel(scene, name + "Title", button.transform(),
                                  {.anchor = {0.5f, 0.8f}, .size = {150.f, 40.f}}, column.caption, 30);
  // Spans the whole button, because the button's width follows the screen while the 150 given
  // above would not.
  SpanAcross(title.gameObject(), 0.f, 1.f);
  engine::Text& price =
      MakeLabel(scene, name + "Cash", button.transform(), {.anchor = {0.5f, 0.3f}, .size = {120.f, 50.f}}, "", 44);
  // Both faces are made visible here and handed to this component together with the price label;
  // nothing in this function picks between them.
  auto& faces = button.gameObject().AddComponent<game::UpgradeMenuBtn>();
  faces.priceText = price;
  faces.purchaseCashUI =
      MakeLabel(scene, "cashFace", button.transform(), {.anchor = {0.06f, 0.3f}, .size = {40.f, 50.f}}, "$", 40)
          .gameObject();
  faces.purchaseRewardedUI = MakeLabel(scene, "adFace", button.transform(),
                                       {.anchor = {0.96f, 0.3f}, .size = {56.f, 50.f}}, "AD", 30, palette::kHint)
                                 .gameObject();
  // The raise is the button's height plus a gap, 130 + 10 = 140, so the bar stays clear of the
  // button if that height is changed.
  const Placement track = BottomRow(0.5f, {kUpgradeButtonSize.x, 18.f}, kUpgradeButtonSize.y + 10.f);
  // Built by hand rather than through Bar, which returns just the fill: the tutorial column needs
  // the track as well, to hide it. Track and fill share one placement and one span, so that they
  // line up.
  GameObject& barTrack = MakeImage(scene, name + "BarTrack", parent, track, palette::kBarBack).gameObject();
  SpanAcross(barTrack, column.fromX, column.toX);
  engine::Image& bar = MakeFillBar(scene, name + "Bar", parent, track, palette::kBarFill);
  SpanAcross(bar.gameObject(), column.fromX, column.toX);
  return {button, price, bar, barTrack};
}

// Deactivates the object and returns it, so that a widget can be made, hidden and stored in the
// HUD in one expression.
GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

}  // namespace

// Makes a balance readout in the top right corner: a wallet group with the CashText component and,
// under it, the label that component is given. The label is returned for callers that also keep it
// in the HUD.
engine::Text& AddBalance(engine::Scene& scene, engine::Transform& parent, const char* name) {
  auto& wallet =
      MakeGroup(scene, std::string(name) + "Wallet", parent, {.anchor = {0.97f, 0.95f}, .size = {200.f, 60.f}})
          .AddComponent<game::CashText>();
  engine::Text& label = MakeLabel(scene, name, wallet.transform(), {.size = {200.f, 60.f}}, "", 40, palette::kHint);
  // The label takes its size from the wallet group from here on, so resizing the readout means
  // changing the group's size.
  label.GetComponent<engine::RectTransform>()->StretchToParent();
  wallet.cashText = label;
  return label;
}

// Stretches a widget between two shares of its parent's width and leaves its vertical placement
// alone. With no extra size and no offset the edges fall right on the anchors: 0.26 to 0.48 of a
// parent 1000 wide runs from 260 to 480, a width of 220. An object without a RectTransform is left
// as it is.
void SpanAcross(GameObject& widget, float fromX, float toX) {
  if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
    rect->anchorMin.x = fromX;
    rect->anchorMax.x = toX;
    rect->pivot.x = 0.5f;
    rect->sizeDelta.x = 0.f;
    rect->anchoredPosition.x = 0.f;
  }
}

// Builds the upgrade screen and spreads its widgets over three users: the HUD gets the buttons and
// prices, the upgrade manager the fill bars and requirements, and the preview the car's stats.
// Call it once for each upgrade manager, since the wings are appended to whatever the manager
// already holds.
void BuildUpgradeScreen(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud, game::UpgradeManager& upgrades,
                        const game::ShopData& shop) {
  GameObject& screen = MakeFullGroup(scene, "upgradeCanvas", canvas);
  hud.upgradeCanvas = screen;
  upgrades.startFillAmount = shop.startFillAmount;
  upgrades.speedUpgradeRequired = shop.speedUpgradeRequired;
  upgrades.handlingUpdgradesRequired = shop.handlingUpdgradesRequired;
  upgrades.flightUpdgradesRequired = shop.flightUpdgradesRequired;
  for (const std::string& wing : shop.earnableWings)
    upgrades.wings.push_back({wing, palette::kBarBack, {0.4f, 0.8f, 1.f, 1.f}});

  MakeLabel(scene, "UpgradeTitle", screen.transform(), {.anchor = {0.5f, 0.95f}, .size = {280.f, 60.f}}, "UPGRADES",
            44);
  hud.totalCash = AddBalance(scene, screen.transform(), "totalCash");

  // The columns take 0.22 of the width each with gaps of 0.02: 0.02 to 0.24, 0.26 to 0.48 and 0.5
  // to 0.72. The race button fills 0.76 to 0.98, so widening a column means moving its neighbours
  // too.
  const UpgradeWidgets speed = AddUpgradeColumn(scene, screen.transform(), {"speedButton", "SPEED", 0.02f, 0.24f});
  hud.speedButton = speed.button;
  // Two HUD fields refer to the same label, so a price written through either one shows on the
  // button. Handling and flight are paired in the same way below.
  hud.speedButtonCashText = hud.speedCash = speed.price;
  upgrades.speedUpgardeFillbar = speed.bar;
  const UpgradeWidgets handling =
      AddUpgradeColumn(scene, screen.transform(), {"handlerButton", "HANDLING", 0.26f, 0.48f});
  hud.handlerButton = handling.button;
  hud.handlingButtonCashText = hud.handlerCash = handling.price;
  upgrades.handlingUpgardeFillbar = handling.bar;
  const UpgradeWidgets flight = AddUpgradeColumn(scene, screen.transform(), {"flightButton", "FLIGHT", 0.5f, 0.72f});
  hud.flightButton = flight.button;
  hud.flightButtonCashText = hud.flightCash = flight.price;
  upgrades.flightUpgardeFillbar = flight.bar;
  // These read the buttons back out of the HUD, so they must stay below the three assignments that
  // set them.
  hud.speed = hud.speedButton.get()->gameObject().AddComponent<sdk::UIShiny>();
  hud.handling = hud.handlerButton.get()->gameObject().AddComponent<sdk::UIShiny>();
  hud.flight = hud.flightButton.get()->gameObject().AddComponent<sdk::UIShiny>();

  auto& preview = screen.AddComponent<game::CustomizationUi>();
  // The same starting fill the upgrade manager received above, so that the preview's bars and the
  // upgrade bars begin from one value.
  preview.startFillAmount = shop.startFillAmount;
  // The showcase shows the car itself; the preview keeps to its bars.
  for (const game::ShopCar& car : shop.cars) preview.carData.push_back({.carkey = car.key, .car = nullptr});
  GameObject& stats = MakeGroup(scene, "Stats", screen.transform(), {.anchor = {0.97f, 0.62f}, .size = {300.f, 220.f}});
  // A backing, so that the stats read wherever the showcase car stands behind them, as in portrait.
  MakeImage(scene, "StatsBacking", stats.transform(), {.size = {320.f, 240.f}, .offset = {0.f, -10.f}},
            {0.05f, 0.15f, 0.28f, 0.8f});
  // The order of the rows on screen, and the index into bars and values: 0 is top speed, 1
  // handling, 2 flight.
  const char* names[] = {"TOP SPEED", "HANDLING", "FLIGHT"};
  engine::Image* bars[3];
  engine::Text* values[3];
  for (int i = 0; i < 3; ++i) {
    // Rows at 0.85, 0.5 and 0.15 of the group's height. Each bar hangs 30 units below its caption,
    // within the gap of 0.35 × 220 = 77 units to the next row.
    const float y = 0.85f - 0.35f * static_cast<float>(i);
    MakeLabel(scene, std::string("StatName") + std::to_string(i), stats.transform(),
              {.anchor = {0.f, y}, .size = {200.f, 36.f}}, names[i], 28)
        .alignment = engine::TextAnchor::MiddleLeft;
    values[i] = &MakeLabel(scene, std::string("StatValue") + std::to_string(i), stats.transform(),
                           {.anchor = {1.f, y}, .size = {90.f, 36.f}}, "", 28);
    bars[i] = &Bar(scene, std::string("StatBar") + std::to_string(i), stats.transform(),
                   {.anchor = {0.5f, y}, .size = {300.f, 14.f}, .offset = {0.f, -30.f}});
  }
  // The fields are filled by position and take handling first, then top speed, then flight, hence
  // the indices 1, 0, 2. Putting them in row order would cross the first two stats.
  preview.bars = {*bars[1], *bars[0], *bars[2], *values[1], *values[0], *values[2]};
  upgrades.customizationUi = preview;

  engine::Button& race = Squashy(MakeButton(scene, "tapToContinue", screen.transform(),
                                            BottomRow(0.5f, {230.f, kUpgradeButtonSize.y}), palette::kGo, "RACE"));
  SpanAcross(race.gameObject(), 0.76f, 0.98f);
  preview.tapToContinue = race.gameObject();
  // Captures Refs and tests them at the click, because the handler must not rely on the preview or
  // the HUD still being there.
  race.onClick.AddListener([ui = engine::Ref<game::CustomizationUi>(preview), hudRef = engine::Ref<game::HUD>(hud)] {
    if (game::HUD* layer = hudRef.get()) layer->PlayButtonClickSound();
    if (game::CustomizationUi* customization = ui.get()) customization->TapToContinue(true);
  });
  engine::Button& menu = MakeButton(scene, "menuButton", screen.transform(),
                                    {.anchor = {0.03f, 0.95f}, .size = {180.f, 70.f}}, palette::kMenu, "MENU");
  // Returns to the main menu by hiding the upgrade screen and showing the cash panel, the button
  // column, the play button and the settings button one by one. The mainMenu group itself is not
  // touched, so any further menu widget that gets hidden on its own has to be shown again here.
  menu.onClick.AddListener([hudRef = engine::Ref<game::HUD>(hud)] {
    game::HUD* layer = hudRef.get();
    if (!layer) return;
    layer->PlayButtonClickSound();
    game::SetShown(layer->upgradeCanvas, false);
    for (game::HUD::Object object : {layer->cashPannel, layer->allButons}) game::SetShown(object, true);
    game::SetShown(layer->tapToPlay, true);
    game::SetShown(layer->settingButton, true);
  });

  // The wing meter: how far the next wing is.
  GameObject& wing =
      MakeGroup(scene, "WingMeter", screen.transform(), {.anchor = {0.03f, 0.8f}, .size = {340.f, 90.f}});
  MakeLabel(scene, "WingTitle", wing.transform(), {.anchor = {0.f, 1.f}, .size = {240.f, 36.f}}, "NEXT WING", 28)
      .alignment = engine::TextAnchor::MiddleLeft;
  hud.wingBg =
      MakeImage(scene, "wingBg", wing.transform(), {.anchor = {0.f, 0.3f}, .size = {240.f, 26.f}}, palette::kBarBack);
  hud.wingFiller = MakeFillBar(scene, "wingFiller", wing.transform(), {.anchor = {0.f, 0.3f}, .size = {240.f, 26.f}},
                               palette::kBarFill);
  // The bar and the percentage below start from the same stored share. Both are set once, at build
  // time; later changes have to go through the HUD fields.
  hud.wingFiller.get()->SetFillAmount(game::PlayerPref::WingFillReach());
  // The cast cuts the fraction off rather than rounding: a stored 0.456 reads "45%".
  hud.wingFillPercentage =
      MakeLabel(scene, "wingFillPercentage", wing.transform(), {.anchor = {0.f, 0.3f}, .size = {240.f, 26.f}},
                std::to_string(static_cast<int>(game::PlayerPref::WingFillReach() * 100.f)) + "%", 22);
  engine::Button& claim = MakeButton(scene, "claimWing", wing.transform(),
                                     {.anchor = {1.f, 0.3f}, .size = {90.f, 50.f}}, palette::kGo, "CLAIM");
  // Starts both disabled and hidden, so whoever offers the claim has to undo both; a button that
  // is merely shown still takes no click.
  claim.interactable = false;
  claim.gameObject().SetActive(false);
  hud.claimWing = claim;

  // The speed tutorial: the screen dims, and a copy of the speed button with a pointer stands above it.
  GameObject& dim = Hidden(MakePanel(scene, "upgradeFadeTutorialScreen", screen.transform(), palette::kDim));
  hud.upgradeFadeTutorialScreen = dim;
  hud.speedFadeTutorialScreen = Hidden(MakeFullGroup(scene, "speedFadeTutorialScreen", screen.transform()));
  hud.flightFadeTutorialScreen = Hidden(MakeFullGroup(scene, "flightFadeTutorialScreen", screen.transform()));
  hud.upgradePointerTutorial = Hidden(MakeFullGroup(scene, "upgradePointerTutorial", screen.transform()));
  // Only the button comes up with the tutorial: its bar stays hidden, track and all, so that it never
  // stands over the speed bar below it.
  const UpgradeWidgets tutorial =
      AddUpgradeColumn(scene, screen.transform(), {"speedButtonTutorial", "SPEED", 0.02f, 0.24f});
  // The bar and its track are children of the screen, not of the button, so hiding or showing the
  // button does not affect them and each needs its own call.
  Hidden(tutorial.button.gameObject());
  Hidden(tutorial.bar.gameObject());
  Hidden(tutorial.barTrack);
  // The copy has HUD fields of its own, apart from the real speed button's, so its price and bar
  // have to be updated separately. It uses the same span, 0.02 to 0.24, and therefore lies exactly
  // over the original.
  hud.speedButtonTutorial = tutorial.button;
  hud.speedTutorialButtonCashText = hud.speedCashTutorial = tutorial.price;
  upgrades.speedTutorialUpgardeFillbar = tutorial.bar;
  hud.speedPointerTutorial =
      Hidden(MakeLabel(scene, "speedPointerTutorial", screen.transform(),
                       {.anchor = {0.2f, 0.3f}, .size = {520.f, 60.f}}, "TAP TO UPGRADE YOUR SPEED", 36, palette::kHint)
                 .gameObject());
  hud.flightPointerTutorial = Hidden(MakeLabel(scene, "flightPointerTutorial", screen.transform(),
                                               {.anchor = {0.62f, 0.3f}, .size = {520.f, 60.f}},
                                               "UPGRADE FLIGHT TO GLIDE LONGER", 36, palette::kHint)
                                         .gameObject());
}

// Builds the menu group with the balance, title, play button and button column, and the two panels
// that column opens. Run it before BuildSettingsPanel, which needs the settings button stored
// here.
void BuildMainMenu(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud) {
  GameObject& menu = MakeFullGroup(scene, "mainMenu", canvas);
  hud.mainMenu = menu;
  GameObject& cash = MakeFullGroup(scene, "cashPannel", menu.transform());
  // The returned label is dropped on purpose: hud.totalCash belongs to the upgrade screen's
  // readout, and this one is reached through its own wallet component.
  AddBalance(scene, cash.transform(), "menuCash");
  hud.cashPannel = cash;
  MakeLabel(scene, "Title", cash.transform(), {.anchor = {0.5f, 0.8f}, .size = {600.f, 100.f}}, "SLIDE RACER", 72);
  hud.tapToPlay = Squashy(
      MakeButton(scene, "tapToPlay", menu.transform(), BottomRow(0.5f, {420.f, 110.f}), palette::kGo, "TAP TO PLAY"));
  // Gets no listener here; BuildSettingsPanel adds the one that opens its panel.
  hud.settingButton = MakeButton(scene, "settingButton", menu.transform(),
                                 {.anchor = {0.03f, 0.95f}, .size = {220.f, 70.f}}, palette::kMenu, "SETTINGS");
  GameObject& buttons =
      MakeGroup(scene, "allButons", menu.transform(), {.anchor = {0.03f, 0.5f}, .size = {300.f, 380.f}});
  hud.allButons = buttons;
  // Object name and caption, from top to bottom. The code below picks the buttons by position, so
  // reordering these rows means changing the indices into made as well.
  const char* entries[][2] = {{"customizationButton", "GARAGE"},
                              {"upgradesButton", "UPGRADES"},
                              {"achievementsButton", "ACHIEVEMENTS"},
                              {"missionsButton", "MISSIONS"}};
  engine::Button* made[4];
  for (int i = 0; i < 4; ++i) {
    // Spreads the four buttons evenly down the column, at 1, 2/3, 1/3 and 0 of its height. The
    // divisor is the number of buttons less one.
    made[i] = &Squashy(MakeButton(scene, entries[i][0], buttons.transform(),
                                  {.anchor = {0.f, 1.f - static_cast<float>(i) / 3.f}, .size = {300.f, 80.f}},
                                  palette::kMenu, entries[i][1]));
  }
  hud.customizationButton = *made[0];
  made[1]->onClick.AddListener([hudRef = engine::Ref<game::HUD>(hud)] {
    if (game::HUD* layer = hudRef.get()) {
      layer->PlayButtonClickSound();
      layer->UpgradePannel();
    }
  });
  // Achievements and missions open their panels; what they hold is theirs.
  const char* panels[][2] = {{"achievementPannel", "ACHIEVEMENTS"}, {"missionPannel", "MISSIONS"}};
  for (int i = 0; i < 2; ++i) {
    // Parented to the canvas rather than to the menu group, so the panel does not depend on the
    // menu being shown.
    GameObject& panel = Hidden(MakePanel(scene, panels[i][0], canvas, palette::kPanel));
    MakeLabel(scene, std::string(panels[i][0]) + "Title", panel.transform(),
              {.anchor = {0.5f, 0.9f}, .size = {800.f, 80.f}}, panels[i][1], 64);
    engine::Button& close = MakeButton(scene, std::string(panels[i][0]) + "Close", panel.transform(),
                                       BottomRow(0.5f, {260.f, 90.f}), palette::kMenu, "BACK");
    engine::Ref<GameObject> shown(panel);
    // One handler serves both the menu button and BACK, as it flips the panel's state rather than
    // setting it. It does nothing once either the HUD or the panel is gone.
    auto toggle = [hudRef = engine::Ref<game::HUD>(hud), shown] {
      game::HUD* layer = hudRef.get();
      if (GameObject* target = shown.get(); layer && target) layer->TogglePannelWithOutTimeScale(*target);
    };
    close.onClick.AddListener(toggle);
    // Panel 0 belongs to made[2], achievements, and panel 1 to made[3], missions, so both tables
    // have to keep the same order.
    made[2 + i]->onClick.AddListener(toggle);
    (i == 0 ? hud.achievementPannel : hud.missionPannel) = panel;
  }
}

// Builds the settings as a dimmed full-screen panel with a card on it: three switch rows, two
// privacy buttons and CLOSE. The panel is what gets toggled, so the card and its contents come and
// go with it.
void BuildSettingsPanel(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud) {
  GameObject& panel = Hidden(MakePanel(scene, "SettingPanel", canvas, palette::kDim));
  panel.AddComponent<game::PanelAnimation>();
  hud.SettingPanel = panel;
  GameObject& card =
      MakeImage(scene, "SettingCard", panel.transform(), {.size = {620.f, 640.f}}, palette::kPanel).gameObject();
  MakeLabel(scene, "SettingTitle", card.transform(), {.anchor = {0.5f, 0.95f}, .size = {500.f, 70.f}}, "SETTINGS", 52);
  using Handler = void (game::HUD::*)(const std::string&);
  // Describes one setting through pointers to HUD members, which lets a single loop make the
  // widgets, store them in the right fields and connect the right handler. A new setting needs its
  // four fields and a handler in the HUD as well as a row here.
  struct Row {
    const char* label;
    const char* on;
    const char* off;
    game::HUD::Button game::HUD::*onButton;
    game::HUD::Button game::HUD::*offButton;
    game::HUD::Object game::HUD::*onPicture;
    game::HUD::Object game::HUD::*offPicture;
    Handler handler;
  };
  const Row rows[] = {
      {"MUSIC", "musicOn", "musicOff", &game::HUD::musicOn, &game::HUD::musicOff, &game::HUD::musicOnImg,
       &game::HUD::musicOffImg, &game::HUD::MusicHandling},
      {"SOUND", "soundOn", "soundOff", &game::HUD::soundOn, &game::HUD::soundOff, &game::HUD::soundOnImg,
       &game::HUD::soundOffImg, &game::HUD::SoundHandling},
      {"VIBRATION", "vibrationOn", "vibrationOff", &game::HUD::vibrationOn, &game::HUD::vibrationOff,
       &game::HUD::vibrationOnImg, &game::HUD::vibrationOffImg, &game::HUD::VibrationHandling},
  };
  engine::Ref<game::HUD> hudRef(hud);
  for (int i = 0; i < 3; ++i) {
    const Row& row = rows[i];
    // Rows at 0.78, 0.61 and 0.44 of the card's height, with the privacy button next at 0.31. A
    // fourth row would land at 0.27 and overlap it, so the lower buttons would have to move first.
    const float y = 0.78f - 0.17f * static_cast<float>(i);
    MakeLabel(scene, std::string(row.label) + "Label", card.transform(), {.anchor = {0.08f, y}, .size = {240.f, 60.f}},
              row.label, 36)
        .alignment = engine::TextAnchor::MiddleLeft;
    for (const bool on : {true, false}) {
      const Placement at{.anchor = {on ? 0.62f : 0.95f, y}, .size = {130.f, 64.f}};
      // The lit picture behind the half that is the stored state.
      hud.*(on ? row.onPicture : row.offPicture) =
          MakeImage(scene, std::string(on ? row.on : row.off) + "Img", card.transform(),
                    {.anchor = at.anchor, .size = {142.f, 76.f}}, on ? kOnColor : kOffColor)
              .gameObject();
      // Made after its picture so that it lies on top. The picture is 12 units wider and taller,
      // 142 by 76 against 130 by 64, which leaves a coloured rim in view.
      engine::Button& button =
          MakeButton(scene, on ? row.on : row.off, card.transform(), at, {0.2f, 0.2f, 0.25f, 1.f}, on ? "ON" : "OFF");
      hud.*(on ? row.onButton : row.offButton) = button;
      // Each half passes its own fixed state, "On" or "Off", instead of flipping the current one,
      // so pressing the same half twice asks for the same state again. The handler comes from the
      // row by value, since the table is gone by the time of a click.
      button.onClick.AddListener([hudRef, handler = row.handler, on] {
        if (game::HUD* layer = hudRef.get()) (layer->*handler)(on ? "On" : "Off");
      });
    }
  }
  engine::Button& privacy =
      MakeButton(scene, "privacyPolicyButton", card.transform(), {.anchor = {0.5f, 0.31f}, .size = {420.f, 64.f}},
                 palette::kMenu, "PRIVACY POLICY");
  privacy.onClick.AddListener([hudRef] {
    if (game::HUD* layer = hudRef.get()) layer->PrivacyPolicyURL();
  });
  engine::Button& consent =
      MakeButton(scene, "withdrawConsentButton", card.transform(), {.anchor = {0.5f, 0.185f}, .size = {420.f, 64.f}},
                 palette::kMenu, "WITHDRAW CONSENT");
  consent.onClick.AddListener([hudRef] {
    if (game::HUD* layer = hudRef.get()) layer->WithdrawConsentButtonPressed();
  });
  engine::Button& close = MakeButton(scene, "settingClose", card.transform(),
                                     {.anchor = {0.5f, 0.06f}, .size = {240.f, 64.f}}, palette::kGo, "CLOSE");
  engine::Ref<GameObject> shown(panel);
  // The same toggle opens the panel from the main menu and closes it from the card; both uses get
  // their own copy of the Refs.
  auto toggle = [hudRef, shown] {
    game::HUD* layer = hudRef.get();
    if (GameObject* target = shown.get(); layer && target) layer->TogglePannelWithOutTimeScale(*target);
  };
  close.onClick.AddListener(toggle);
  // Relies on BuildMainMenu having stored the settings button already, as the reference is used
  // here without a fallback.
  hud.settingButton.get()->onClick.AddListener(toggle);
}

}  // namespace scenes
