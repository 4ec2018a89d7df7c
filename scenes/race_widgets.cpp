#include "scenes/race_widgets.h"

#include <functional>

#include "engine/render/particle_system.h"
#include "game/race_ui/countdown_controller.h"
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
  button.onClick.AddListener([controller = engine::Ref<InGameUI>(ui), action = std::move(action)] {
    if (InGameUI* target = controller.get()) action(*target);
  });
}

GameObject& HiddenPanel(engine::Scene& scene, const char* name, Transform& parent, const char* title) {
  GameObject& panel = MakePanel(scene, name, parent, kPanelShade);
  MakeLabel(scene, "Title", panel.transform(), {.anchor = {0.5f, 0.75f}, .size = {900.f, 90.f}}, title, kTitleSize);
  panel.SetActive(false);
  return panel;
}

engine::Text& RewardLabel(engine::Scene& scene, GameObject& panel) {
  return MakeLabel(scene, "Reward", panel.transform(), {.anchor = {0.5f, 0.55f}, .size = {600.f, 70.f}}, "0",
                   kRewardSize, engine::Color::yellow);
}

const Placement kLeftChoice{.anchor = {0.5f, 0.3f}, .size = {260.f, 90.f}, .offset = {-160.f, 0.f}};
const Placement kRightChoice{.anchor = {0.5f, 0.3f}, .size = {260.f, 90.f}, .offset = {160.f, 0.f}};

void BuildRaceGroup(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  GameObject& group = MakeFullGroup(scene, "inGameUI", root.transform());
  Transform& race = group.transform();
  ui.inGameUI = group;

  const Placement progress{.anchor = {0.5f, 1.f}, .size = {600.f, 24.f}, .offset = {0.f, -20.f}};
  MakeImage(scene, "ProgressBack", race, progress, kBarBack);
  ui.progressionBar = MakeFillBar(scene, "ProgressionBar", race, progress, kBarFill);
  ui.levelText = MakeLabel(scene, "LevelText", race,
                           {.anchor = {0.5f, 1.f}, .size = {300.f, 40.f}, .offset = {0.f, -50.f}}, "", kHudSize);

  GameObject& position = MakeGroup(scene, "PositionContainer", race,
                                   {.anchor = {0.f, 1.f}, .size = {200.f, 90.f}, .offset = {20.f, -20.f}});
  ui.positionContainer = position;
  ui.positionText2 = MakeLabel(scene, "Position", position.transform(), {.anchor = {0.f, 0.5f}, .size = {120.f, 90.f}},
                               "- -", kPlaceSize);
  ui.positionText3 = MakeLabel(scene, "PositionSuffix", position.transform(),
                               {.anchor = {1.f, 0.7f}, .size = {80.f, 40.f}}, "", kHudSize);

  GameObject& distance = MakeGroup(scene, "DistanceContainer", race,
                                   {.anchor = {1.f, 1.f}, .size = {200.f, 60.f}, .offset = {-110.f, -20.f}});
  ui.distanceContainer = distance;
  ui.distanceLeft = MakeLabel(scene, "DistanceLeft", distance.transform(), {.size = {200.f, 60.f}}, "", kHudSize);

  engine::Button& pause =
      MakeButton(scene, "PauseButton", race, {.anchor = {1.f, 1.f}, .size = {70.f, 70.f}, .offset = {-20.f, -20.f}},
                 kNeutral, "II");
  ui.pauseButton = pause.gameObject();

  engine::Button& nitro = MakeButton(
      scene, "NitroButton", race, {.anchor = {1.f, 0.f}, .size = {140.f, 140.f}, .offset = {-30.f, 30.f}}, kNitro, "N");
  ui.nitroButton = nitro;
  ui.nitroAvailableText =
      MakeLabel(scene, "NitroAvailable", nitro.transform(), {.anchor = {1.f, 1.f}, .size = {50.f, 40.f}}, "", kHudSize);
  OnClick(nitro, ui, [](InGameUI& controller) { controller.ApplyNitro(); });

  engine::Button& mushroom =
      MakeButton(scene, "MushroomButton", race, {.anchor = {0.f, 0.f}, .size = {120.f, 120.f}, .offset = {30.f, 30.f}},
                 kOffer, "M");
  ui.mushroomButton = mushroom;
  ui.mushroomCountText = MakeLabel(scene, "MushroomCount", mushroom.transform(),
                                   {.anchor = {1.f, 1.f}, .size = {60.f, 40.f}}, "", kHudSize);

  GameObject& timer =
      MakeGroup(scene, "TimerProgression", race, {.anchor = {0.5f, 0.f}, .size = {400.f, 30.f}, .offset = {0.f, 40.f}});
  MakeImage(scene, "TimerBack", timer.transform(), {.size = {400.f, 30.f}}, kBarBack);
  ui.timerProgressionBarFill = MakeFillBar(scene, "TimerFill", timer.transform(), {.size = {400.f, 30.f}}, kOffer);
  timer.SetActive(false);
  ui.timerProgression = timer;

  GameObject& change = MakeGroup(scene, "PositionChange", race, {.anchor = {0.5f, 0.7f}, .size = {400.f, 120.f}});
  ui.lastPosition = MakeLabel(scene, "LastPosition", change.transform(),
                              {.anchor = {0.2f, 0.5f}, .size = {100.f, 100.f}}, "", kPlaceSize);
  ui.lastPositionSufix =
      MakeLabel(scene, "LastSuffix", change.transform(), {.anchor = {0.35f, 0.7f}, .size = {60.f, 40.f}}, "", kHudSize);
  ui.currentPosition = MakeLabel(scene, "CurrentPosition", change.transform(),
                                 {.anchor = {0.7f, 0.5f}, .size = {100.f, 100.f}}, "", kPlaceSize);
  ui.currentPositionSufix = MakeLabel(scene, "CurrentSuffix", change.transform(),
                                      {.anchor = {0.85f, 0.7f}, .size = {60.f, 40.f}}, "", kHudSize);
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
  count.gameObject().SetActive(false);
  counter.countdownText = count;
  ui.countDownCanvas = countdown;
}

void BuildResultPanels(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  Transform& parent = root.transform();

  GameObject& crash = HiddenPanel(scene, "LevelFail", parent, "Crashed!");
  ui.LevelFail = crash;
  ui.crashRewardText = RewardLabel(scene, crash);
  ui.onRestart = MakeButton(scene, "Revive", crash.transform(), kRightChoice, kOffer, "Revive");
  ui.restartGameplayButton = MakeButton(scene, "Replay", crash.transform(), kLeftChoice, kNeutral, "Replay");

  GameObject& late = HiddenPanel(scene, "FailPanel", parent, "Too late!");
  ui.FailPanel = late;
  ui.failRewardText = RewardLabel(scene, late);
  ui.lateDoubleRewardButton = MakeButton(scene, "DoubleCash", late.transform(), kRightChoice, kOffer, "x2 Cash");
  OnClick(MakeButton(scene, "Replay", late.transform(), kLeftChoice, kNeutral, "Replay"), ui,
          [](InGameUI& controller) { controller.Replay(); });

  GameObject& complete = HiddenPanel(scene, "LevelComplete", parent, "Level complete!");
  ui.LevelComplete = complete;
  ui.completeRewardText = RewardLabel(scene, complete);
  ui.completeDoubleRewardButton = MakeButton(scene, "DoubleCash", complete.transform(), kLeftChoice, kOffer, "x2 Cash");
  OnClick(MakeButton(scene, "Next", complete.transform(), kRightChoice, kPlay, "Next"), ui,
          [](InGameUI& controller) { controller.NextLevel(); });

  // Shown over whichever result panel comes up.
  engine::Button& home =
      MakeButton(scene, "HomeButton", parent, {.anchor = {0.5f, 0.12f}, .size = {220.f, 70.f}}, kNeutral, "Home");
  home.gameObject().SetActive(false);
  ui.restartButton = home;
}

void BuildPausePanels(engine::Scene& scene, GameObject& root, InGameUI& ui) {
  GameObject& pause = HiddenPanel(scene, "PausePanel", root.transform(), "Paused");
  OnClick(MakeButton(scene, "Resume", pause.transform(), kRightChoice, kPlay, "Resume"), ui,
          [panel = engine::Ref<GameObject>(pause)](InGameUI& controller) {
            if (GameObject* shown = panel.get()) shown->SetActive(false);
            controller.ResumeButtonPressed();
          });
  OnClick(MakeButton(scene, "Home", pause.transform(), kLeftChoice, kNeutral, "Home"), ui,
          [](InGameUI& controller) { controller.HomeButton(); });
  if (auto* pauseButton = ui.pauseButton ? ui.pauseButton->GetComponent<engine::Button>() : nullptr) {
    OnClick(*pauseButton, ui, [panel = engine::Ref<GameObject>(pause)](InGameUI& controller) {
      controller.PauseBtnPressed();
      if (GameObject* shown = panel.get()) shown->SetActive(true);
    });
  }

  // Nitro pauses the race when no charge is left and shows this panel.
  GameObject& nitro = HiddenPanel(scene, "NitroPanel", root.transform(), "No nitro left");
  OnClick(MakeButton(scene, "Close", nitro.transform(), kRightChoice, kNeutral, "Close"), ui,
          [panel = engine::Ref<GameObject>(nitro)](InGameUI& controller) {
            if (GameObject* shown = panel.get()) shown->SetActive(false);
            controller.ResumeButtonPressed();
          });
  ui.NitroPanel = nitro;
}

}  // namespace

InGameUI& BuildRaceWidgets(engine::Scene& scene) {
  GameObject& root = MakeCanvas(scene, "InGameUI", nullptr, 0);
  auto& ui = root.AddComponent<InGameUI>();

  GameObject& vintage = MakePanel(scene, "VintageScreen", root.transform(), kVintage);
  vintage.GetComponent<engine::Image>()->raycastTarget = false;
  vintage.SetActive(false);
  ui.vintageScreen = vintage;

  BuildRaceGroup(scene, root, ui);
  // Widgets draw in the order they are made: the countdown goes under the panels that may come up during it.
  BuildCountdown(scene, root, ui);
  ui.startButton = MakeButton(scene, "StartButton", root.transform(), {.anchor = {0.5f, 0.25f}, .size = {320.f, 110.f}},
                              kPlay, "Tap to start");
  BuildResultPanels(scene, root, ui);
  BuildPausePanels(scene, root, ui);

  GameObject& cover = MakePanel(scene, "FakeLoading", root.transform(), kCoverShade);
  MakeLabel(scene, "Loading", cover.transform(), {.size = {600.f, 80.f}}, "Loading...", kTitleSize);
  cover.SetActive(false);
  ui.fakeLoading = cover;
  return ui;
}

}  // namespace scenes
