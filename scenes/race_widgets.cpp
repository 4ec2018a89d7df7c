/*
 * Builds the whole race UI under one canvas and stores references to its widgets in a single
 * InGameUI component, which it returns. Clicks run from a button through OnClick to a method of
 * that component. The order of the build steps matters twice: later widgets draw over earlier
 * ones, and the pause panels look up the pause button that the race group stored before them.
 * Panels that appear on an event are created hidden.
 */
#include "scenes/race_widgets.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/race_ui/countdown_controller.h"
#include "game/race_ui/race_keys.h"
#include "game/race_ui/result_place.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using game::InGameUI;

constexpr Color kPanelShade{0.f, 0.f, 0.f, 0.6f};
constexpr Color kCoverShade{0.05f, 0.05f, 0.1f, 1.f};
constexpr Color kBarBack{0.f, 0.f, 0.f, 0.35f};
constexpr Color kBarFill{0.2f, 0.8f, 1.f, 1.f};
constexpr Color kPlay{0.2f, 0.75f, 0.3f, 1.f};
constexpr Color kOffer{0.95f, 0.7f, 0.1f, 1.f};
constexpr Color kNeutral{0.3f, 0.4f, 0.6f, 1.f};
constexpr Color kNitro{0.2f, 0.5f, 1.f, 1.f};
constexpr Color kVintage{0.45f, 0.3f, 0.15f, 0.25f};

constexpr int kTitleSize = 56;
constexpr int kRewardSize = 44;
constexpr int kHudSize = 30;
constexpr int kPlaceSize = 64;
constexpr int kCountdownSize = 90;

// Runs `action` on the controller while it exists.
void OnClick(engine::Button& button, InGameUI& ui, std::function<void(InGameUI&)> action) {
  // The listener holds a reference to the controller and looks it up at each click, so a button
  // that outlives the controller does nothing.
  button.onClick.AddListener([controller = engine::Ref<InGameUI>(ui), action = std::move(action)] {
    if (InGameUI* target = controller.get()) action(*target);
  });
}

// Makes a full panel with a title and leaves it inactive. Callers go on adding children to it
// while it is hidden, so nothing shows until the panel is activated.
GameObject& HiddenPanel(engine::Scene& scene, const char* name, Transform& parent, const char* title) {
  GameObject& panel = MakePanel(scene, name, parent, kPanelShade);
  MakeLabel(scene, "Title", panel.transform(), {.anchor = {0.5f, 0.75f}, .size = {900.f, 90.f}}, title, kTitleSize);
  panel.SetActive(false);
  return panel;
}

// A gold coin with a darker face.
void MakeCoin(engine::Scene& scene, Transform& parent, const Placement& at) {
  constexpr Color kCoinRim{1.f, 0.82f, 0.2f, 1.f};
  constexpr Color kCoinFace{0.9f, 0.62f, 0.08f, 1.f};
  constexpr float kFaceShare = 0.72f;
  engine::Image& rim = MakeImage(scene, "Coin", parent, at, kCoinRim);
  rim.shape = engine::Image::Shape::Ellipse;
  // The face is a child of the rim and the mark a child of the face, so they move and draw
  // together. For a coin of 60 units the face is 60 * 0.72 = 43.2 wide and the mark's font size is
  // 30.
  engine::Image& face = MakeImage(scene, "CoinFace", rim.transform(), {.size = at.size * kFaceShare}, kCoinFace);
  face.shape = engine::Image::Shape::Ellipse;
  MakeLabel(scene, "CoinMark", face.transform(), {.size = at.size * kFaceShare}, "$",
            static_cast<int>(at.size.y * 0.5f), kCoinRim);
}

// The reward as a coin followed by the amount; the label holds the bare number, which the double-cash
// offer reads back.
engine::Text& RewardLabel(engine::Scene& scene, GameObject& panel) {
  constexpr float kRowHeight = 0.55f;
  constexpr float kCoinSize = 60.f;
  // Wide enough for four digits; longer amounts run on past its right edge.
  constexpr float kAmountWidth = 120.f;
  // Around the panel's centre line the coin covers -70 to -10 and the amount 0 to 120. The gap of
  // 10 stays the same for any amount, because the text is aligned left.
  MakeCoin(scene, panel.transform(),
           {.anchor = {0.5f, kRowHeight}, .size = {kCoinSize, kCoinSize}, .offset = {-40.f, 0.f}});
  engine::Text& amount =
      MakeLabel(scene, "Reward", panel.transform(),
                {.anchor = {0.5f, kRowHeight}, .size = {kAmountWidth, 70.f}, .offset = {kAmountWidth / 2.f, 0.f}}, "0",
                kRewardSize, engine::Color::yellow);
  amount.alignment = engine::TextAnchor::MiddleLeft;
  return amount;
}

// The player's place, filled in as the panel comes up.
void PlaceOnPanel(engine::Scene& scene, GameObject& panel) {
  auto& place = panel.AddComponent<game::ResultPlace>();
  place.placeText = MakeLabel(scene, "Place", panel.transform(), {.anchor = {0.5f, 0.65f}, .size = {400.f, 80.f}}, "",
                              kPlaceSize, engine::Color::white);
}

// Holds references to labels that the scene owns. It only carries the pair back to the caller and
// must not be kept beyond the labels' lifetime.
struct PlaceLabels {
  engine::Text& number;
  engine::Text& suffix;
};

// A place's number and its suffix side by side ("3rd"): the number ends where the suffix begins, at
// `join` of the parent's width (a widget's anchor is also its pivot, hence the offsets).
PlaceLabels MakePlaceLabels(engine::Scene& scene, Transform& parent, const std::string& name, float join,
                            std::string number) {
  constexpr float kNumberWidth = 110.f;
  constexpr float kSuffixWidth = 60.f;
  // The offsets cancel the pivot. With `join` 0.25 in a parent 400 wide the join is at 100; the
  // number's right edge would fall at 182.5, and the offset of -82.5 brings it back to 100. The
  // suffix would start at 85, and its offset of 15 moves it to 100 as well.
  engine::Text& digits =
      MakeLabel(scene, name, parent,
                {.anchor = {join, 0.5f}, .size = {kNumberWidth, 90.f}, .offset = {-(1.f - join) * kNumberWidth, 0.f}},
                std::move(number), kPlaceSize);
  digits.alignment = engine::TextAnchor::MiddleRight;
  // The higher vertical anchor lifts the small suffix above the middle of the number.
  engine::Text& suffix = MakeLabel(
      scene, name + "Suffix", parent,
      {.anchor = {join, 0.62f}, .size = {kSuffixWidth, 40.f}, .offset = {join * kSuffixWidth, 0.f}}, "", kHudSize);
  suffix.alignment = engine::TextAnchor::MiddleLeft;
  return {digits, suffix};
}

// Shared by several panels, so that Home appears in the same place on each.
const Placement kHomeSpot{.anchor = {0.5f, 0.12f}, .size = {220.f, 70.f}};
// The two choices have their centres 320 units apart and are 260 wide, which leaves 60 units
// between them.
const Placement kLeftChoice{.anchor = {0.5f, 0.3f}, .size = {260.f, 90.f}, .offset = {-160.f, 0.f}};
const Placement kRightChoice{.anchor = {0.5f, 0.3f}, .size = {260.f, 90.f}, .offset = {160.f, 0.f}};

// Builds what is visible while driving. All of it hangs under one group that the controller knows
// as inGameUI, so the controller can show or hide it in one step.
void BuildRaceGroup(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  GameObject& group = MakeFullGroup(scene, "inGameUI", root.transform());
  Transform& race = group.transform();
  ui.inGameUI = group;

  // The bar covers 20 to 44 units below the top edge, and the level text starts at 50, just under
  // it. The background and the fill share this placement.
  const Placement progress{.anchor = {0.5f, 1.f}, .size = {600.f, 24.f}, .offset = {0.f, -20.f}};
  MakeImage(scene, "ProgressBack", race, progress, kBarBack);
  ui.progressionBar = MakeFillBar(scene, "ProgressionBar", race, progress, kBarFill);
  ui.levelText = MakeLabel(scene, "LevelText", race,
                           {.anchor = {0.5f, 1.f}, .size = {300.f, 40.f}, .offset = {0.f, -50.f}}, "", kHudSize);

  GameObject& position = MakeGroup(scene, "PositionContainer", race,
                                   {.anchor = {0.f, 1.f}, .size = {200.f, 90.f}, .offset = {20.f, -20.f}});
  ui.positionContainer = position;
  // The dashes stand in until a real place is written; the suffix starts empty.
  const PlaceLabels place = MakePlaceLabels(scene, position.transform(), "Position", 0.5f, "- -");
  ui.positionText2 = place.number;
  ui.positionText3 = place.suffix;

  // Ends 110 units from the right edge, because the pause button takes up 20 to 90 there.
  GameObject& distance = MakeGroup(scene, "DistanceContainer", race,
                                   {.anchor = {1.f, 1.f}, .size = {200.f, 60.f}, .offset = {-110.f, -20.f}});
  ui.distanceContainer = distance;
  ui.distanceLeft = MakeLabel(scene, "DistanceLeft", distance.transform(), {.size = {200.f, 60.f}}, "", kHudSize);

  engine::Button& pause =
      MakeButton(scene, "PauseButton", race, {.anchor = {1.f, 1.f}, .size = {70.f, 70.f}, .offset = {-20.f, -20.f}},
                 kNeutral, "II");
  // The controller gets the object and not the Button component, so BuildPausePanels has to fetch
  // the component from it again.
  ui.pauseButton = pause.gameObject();

  engine::Button& nitro = MakeButton(
      scene, "NitroButton", race, {.anchor = {1.f, 0.f}, .size = {140.f, 140.f}, .offset = {-30.f, 30.f}}, kNitro, "N");
  ui.nitroButton = nitro;
  ui.nitroAvailableText =
      MakeLabel(scene, "NitroAvailable", nitro.transform(), {.anchor = {1.f, 1.f}, .size = {50.f, 40.f}}, "", kHudSize);
  // The button passes each press straight on; whether a charge is left is for the controller to
  // decide.
  OnClick(nitro, ui, [](InGameUI& controller) { controller.ApplyNitro(); });

  engine::Button& mushroom =
      MakeButton(scene, "MushroomButton", race, {.anchor = {0.f, 0.f}, .size = {120.f, 120.f}, .offset = {30.f, 30.f}},
                 kOffer, "M");
  ui.mushroomButton = mushroom;
  ui.mushroomCountText = MakeLabel(scene, "MushroomCount", mushroom.transform(),
                                   {.anchor = {1.f, 1.f}, .size = {60.f, 40.f}}, "", kHudSize);

  // The group is hidden as a whole after its bar is built. The controller holds the group to show
  // it and the fill to move it.
  GameObject& timer = MakeGroup(scene, "TimerProgression", race, BottomRow(0.5f, {400.f, 30.f}));
  MakeImage(scene, "TimerBack", timer.transform(), {.size = {400.f, 30.f}}, kBarBack);
  ui.timerProgressionBarFill = MakeFillBar(scene, "TimerFill", timer.transform(), {.size = {400.f, 30.f}}, kOffer);
  timer.SetActive(false);
  ui.timerProgression = timer;

  GameObject& change = MakeGroup(scene, "PositionChange", race, {.anchor = {0.5f, 0.7f}, .size = {400.f, 120.f}});
  // In this group of 400 units the joins lie at 100 and 300. The old place covers -10 to 160 and
  // the new one 190 to 360, so they do not touch.
  const PlaceLabels last = MakePlaceLabels(scene, change.transform(), "LastPosition", 0.25f, "");
  ui.lastPosition = last.number;
  ui.lastPositionSufix = last.suffix;
  const PlaceLabels current = MakePlaceLabels(scene, change.transform(), "CurrentPosition", 0.75f, "");
  ui.currentPosition = current.number;
  ui.currentPositionSufix = current.suffix;
  // Both effects are children of the group, so they are inactive until the group is shown;
  // activate it before playing them.
  ui.positionExplosion =
      scene.CreateGameObject("PositionExplosion", &change.transform()).AddComponent<engine::ParticleSystem>();
  ui.positionPuff = scene.CreateGameObject("PositionPuff", &change.transform()).AddComponent<engine::ParticleSystem>();
  change.SetActive(false);
}

void BuildCountdown(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  GameObject& countdown = MakeFullGroup(scene, "CountDownCanvas", root.transform());
  auto& counter = countdown.AddComponent<game::CountdownController>();
  engine::Text& count = MakeLabel(scene, "Countdown", countdown.transform(),
                                  {.anchor = {0.5f, 0.72f}, .size = {200.f, 120.f}}, "", kCountdownSize);
  // Only the text is hidden. The object with the countdown component stays active, so the
  // component can run and bring the text up.
  count.gameObject().SetActive(false);
  counter.countdownText = count;
  ui.countDownCanvas = countdown;
}

// Builds the three outcome panels, of which the two finishing ones also show the player's place.
// The controller receives each panel with its reward label.
void BuildResultPanels(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  Transform& parent = root.transform();

  GameObject& crash = HiddenPanel(scene, "LevelFail", parent, "Crashed!");
  ui.LevelFail = crash;
  ui.crashRewardText = RewardLabel(scene, crash);
  // Buttons stored in a field of the controller get no click action here. The ones created inline
  // below are not stored, so their action has to be attached on the spot.
  ui.onRestart = MakeButton(scene, "Revive", crash.transform(), kRightChoice, kOffer, "Revive");
  ui.restartGameplayButton = MakeButton(scene, "Replay", crash.transform(), kLeftChoice, kNeutral, "Replay");

  GameObject& late = HiddenPanel(scene, "FailPanel", parent, "Too late!");
  ui.FailPanel = late;
  PlaceOnPanel(scene, late);
  ui.failRewardText = RewardLabel(scene, late);
  // The offer is on the right here and on the left of the completion panel, where Next takes the
  // right side.
  ui.lateDoubleRewardButton = MakeButton(scene, "DoubleCash", late.transform(), kRightChoice, kOffer, "x2 Cash");
  OnClick(MakeButton(scene, "Replay", late.transform(), kLeftChoice, kNeutral, "Replay"), ui,
          [](InGameUI& controller) { controller.Replay(); });

  GameObject& complete = HiddenPanel(scene, "LevelComplete", parent, "Level complete!");
  ui.LevelComplete = complete;
  PlaceOnPanel(scene, complete);
  ui.completeRewardText = RewardLabel(scene, complete);
  ui.completeDoubleRewardButton = MakeButton(scene, "DoubleCash", complete.transform(), kLeftChoice, kOffer, "x2 Cash");
  OnClick(MakeButton(scene, "Next", complete.transform(), kRightChoice, kPlay, "Next"), ui,
          [](InGameUI& controller) { controller.NextLevel(); });
  OnClick(MakeButton(scene, "Home", complete.transform(), kHomeSpot, kNeutral, "Home"), ui,
          [](InGameUI& controller) { controller.HomeButton(); });

  // Shown over the crash and late-finish panels.
  engine::Button& home = MakeButton(scene, "HomeButton", parent, kHomeSpot, kNeutral, "Home");
  home.gameObject().SetActive(false);
  // The controller's field for this Home button is restartButton; the crash panel's Replay is held
  // in restartGameplayButton.
  ui.restartButton = home;
}

// Must run after BuildRaceGroup, which sets the pause button read below.
void BuildPausePanels(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  GameObject& pause = HiddenPanel(scene, "PausePanel", root.transform(), "Paused");
  engine::Button& resume = MakeButton(scene, "Resume", pause.transform(), kRightChoice, kPlay, "Resume");
  // Hides the panel first and then tells the controller to resume. The panel has its own
  // reference, so resuming still works if the panel is gone.
  OnClick(resume, ui, [panel = engine::Ref<GameObject>(pause)](InGameUI& controller) {
    if (GameObject* shown = panel.get()) shown->SetActive(false);
    controller.ResumeButtonPressed();
  });
  OnClick(MakeButton(scene, "Home", pause.transform(), kLeftChoice, kNeutral, "Home"), ui,
          [](InGameUI& controller) { controller.HomeButton(); });
  // Without a pause button, or without a Button component on it, this is null: no click action is
  // attached and the key handler gets null too.
  auto* pauseButton = ui.pauseButton ? ui.pauseButton->GetComponent<engine::Button>() : nullptr;
  if (pauseButton) {
    // The reverse of resuming: the controller pauses first, then the panel comes up.
    OnClick(*pauseButton, ui, [panel = engine::Ref<GameObject>(pause)](InGameUI& controller) {
      controller.PauseBtnPressed();
      if (GameObject* shown = panel.get()) shown->SetActive(true);
    });
  }
  // The key handler sits on the canvas root and not on the pause panel, because it has to stay
  // active while that panel is hidden.
  auto& keys = root.AddComponent<game::RaceKeys>();
  keys.pauseButton = pauseButton;
  keys.pausePanel = pause;
  keys.resumeButton = resume;

  // Nitro pauses the race when no charge is left and shows this panel.
  GameObject& nitro = HiddenPanel(scene, "NitroPanel", root.transform(), "No nitro left");
  // Closing takes the same route as Resume: hide the panel, then let the controller continue the
  // race.
  OnClick(MakeButton(scene, "Close", nitro.transform(), kRightChoice, kNeutral, "Close"), ui,
          [panel = engine::Ref<GameObject>(nitro)](InGameUI& controller) {
            if (GameObject* shown = panel.get()) shown->SetActive(false);
            controller.ResumeButtonPressed();
          });
  ui.NitroPanel = nitro;
}

}  // namespace

// The component is added to the canvas before any widget is made, since each build step writes its
// references into it. The returned reference belongs to the scene.
InGameUI& BuildRaceWidgets(engine::Scene& scene) {
  GameObject& root = MakeCanvas(scene, "InGameUI", nullptr, 0);
  auto& ui = root.AddComponent<InGameUI>();

  // Made first so that the tint lies under all other widgets of this canvas.
  GameObject& vintage = MakePanel(scene, "VintageScreen", root.transform(), kVintage);
  // Keeps the full-screen tint from taking touches while it is shown. The image is used without a
  // check, so MakePanel has to put one on the panel.
  vintage.GetComponent<engine::Image>()->raycastTarget = false;
  vintage.SetActive(false);
  ui.vintageScreen = vintage;

  BuildRaceGroup(scene, root, ui);
  // Widgets draw in the order they are made: the countdown goes under the panels that may come up during it.
  BuildCountdown(scene, root, ui);
  // Comes after the countdown and before the panels, so a panel that opens covers the start button
  // as well.
  ui.startButton = MakeButton(scene, "StartButton", root.transform(), {.anchor = {0.5f, 0.25f}, .size = {320.f, 110.f}},
                              kPlay, "Tap to start");
  BuildResultPanels(scene, root, ui);
  BuildPausePanels(scene, root, ui);

  // Made last so that, once shown, it hides everything created above. Its shade is fully opaque,
  // unlike that of the panels.
  GameObject& cover = MakePanel(scene, "FakeLoading", root.transform(), kCoverShade);
  MakeLabel(scene, "Loading", cover.transform(), {.size = {600.f, 80.f}}, "Loading...", kTitleSize);
  cover.SetActive(false);
  ui.fakeLoading = cover;
  return ui;
}

}  // namespace scenes
