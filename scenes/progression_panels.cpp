/*
 * Fills two existing HUD panels with widgets and connects those widgets to the components that
 * drive them. No list row is made here: each list gets a template whose builder makes one row and
 * sets the row component's references. The achievements side creates its own screen component and
 * a hidden claim pop-up. The missions side hands its list and template to the living
 * MissionsManager, so that manager has to exist before the panel is built. Either builder returns
 * without touching the scene when its panel is missing.
 */
#include "scenes/progression_panels.h"

#include <memory>
#include <string>

#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/achievement_screen.h"
#include "game/progression/achievement_ui_bar.h"
#include "game/progression/mission_template.h"
#include "game/progression/missions_manager.h"
#include "game/race_ui/cash_text.h"
#include "scenes/menu_palette.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr float kRowWidth = 1000.f;
// The holder built below is 432 high for six rows, a pitch of 72, which leaves 8 units between
// rows of this height.
constexpr float kAchievementRowHeight = 64.f;
const engine::Color kRowColor{0.12f, 0.3f, 0.5f, 1.f};
const engine::Color kCoinColor{1.f, 0.8f, 0.2f, 1.f};
const engine::Color kGemColor{0.4f, 0.8f, 1.f, 1.f};
const engine::Color kEnergyColor{0.5f, 1.f, 0.4f, 1.f};

// A row's root: placed at the top centre of the list it joins.
GameObject& MakeRowRoot(engine::Scene& scene, std::string name, float height) {
  GameObject& row = scene.CreateGameObject(std::move(name));
  auto& rect = row.AddComponent<engine::RectTransform>();
  // The x anchors sit on the parent's two top corners, so sizeDelta.x is added to the parent's
  // width and 0 means full width. The y anchors coincide, so sizeDelta.y is the plain height.
  rect.anchorMin = {0.f, 1.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 1.f};
  rect.sizeDelta = {0.f, height};
  return row;
}

// Stretched across the parent between `left` and `right` units in from its edges.
void Stretch(engine::GameObject& widget, float left, float right) {
  // Only the x values change; the height and the vertical place stay as the widget was made. A
  // widget without a rect is left as it is.
  if (auto* rect = widget.GetComponent<engine::RectTransform>()) {
    rect->anchorMin.x = 0.f;
    rect->anchorMax.x = 1.f;
    rect->pivot.x = 0.5f;
    // With left 180 and right 380 in a parent 1000 wide, the width becomes 1000 - 560 = 440 and
    // the centre moves by -100 to 400, so the widget spans 180 to 620.
    rect->sizeDelta.x = -(left + right);
    rect->anchoredPosition.x = (left - right) * 0.5f;
  }
}

// Placed from the row's left (offset > 0) or right (offset < 0) edge.
Placement FromEdge(float offset, float width, float height) {
  // A widget's anchor is also its pivot, so the offset is the gap between the two matching edges:
  // 20 starts the widget 20 units in from the left, -16 ends it 16 units short of the right edge.
  // An offset of 0 counts as left.
  return {.anchor = {offset < 0.f ? 1.f : 0.f, 0.5f}, .size = {width, height}, .offset = {offset, 0.f}};
}

// The builder sets every reference on the row's component before it returns the row; the reward,
// description and progress texts start empty.
engine::Template AchievementRow() {
  return {"AchievementRow", [](engine::Scene& scene) -> GameObject& {
            GameObject& row = MakeRowRoot(scene, "AchievementRow", kAchievementRowHeight);
            auto& bar = row.AddComponent<game::AchievementUIBar>();
            // Made first so that the rest of the row draws over it. The stretch replaces the fixed
            // width with that of the row.
            Stretch(MakeImage(scene, "AchievementRowBack", row.transform(),
                              {.size = {kRowWidth, kAchievementRowHeight}}, kRowColor)
                        .gameObject(),
                    0.f, 0.f);
            bar.RewardImage = MakeImage(scene, "RewardImage", row.transform(), FromEdge(20.f, 40.f, 40.f), kCoinColor);
            // Spans 72 to 172 from the left edge, between the icon, which ends at 60, and the
            // description, which starts at 180.
            engine::Text& reward = MakeLabel(scene, "RewardAmountText", row.transform(), FromEdge(72.f, 100.f, 50.f),
                                             "", 32, palette::kHint);
            reward.alignment = engine::TextAnchor::MiddleLeft;
            bar.RewardAmountText = reward;
            engine::Text& description =
                MakeLabel(scene, "DescriptionText", row.transform(),
                          {.anchor = {0.f, 0.5f}, .size = {440.f, 36.f}, .offset = {180.f, 10.f}}, "", 28);
            description.alignment = engine::TextAnchor::MiddleLeft;
            bar.DescriptionText = description;
            const Placement track{.anchor = {0.f, 0.5f}, .size = {440.f, 12.f}, .offset = {180.f, -18.f}};
            // The track and the filler share one placement, so the fill lies exactly over its
            // background, which is made first to stay underneath.
            GameObject& back = MakeImage(scene, "FillerTrack", row.transform(), track, palette::kBarBack).gameObject();
            engine::Image& filler = MakeFillBar(scene, "FillerImage", row.transform(), track, palette::kBarFill);
            bar.FillerImage = filler;
            // The text and its bar take what the reward and the claim leave of the row's width.
            for (GameObject* wide : {&description.gameObject(), &back, &filler.gameObject()})
              Stretch(*wide, 180.f, 380.f);
            // Measured from the right edge, this text covers 210 to 360 and the claim button 16 to
            // 186. Both stay clear of the stretched description and bar, which end 380 units in.
            bar.ProgressText = MakeLabel(scene, "ProgressText", row.transform(), FromEdge(-210.f, 150.f, 50.f), "", 32);
            bar.ClaimButton =
                MakeButton(scene, "ClaimButton", row.transform(), FromEdge(-16.f, 170.f, 52.f), palette::kGo, "CLAIM");
            return row;
          }};
}

engine::Template MissionRow() {
  return {"MissionRow", [](engine::Scene& scene) -> GameObject& {
            GameObject& row = MakeRowRoot(scene, "missionRow", 96.f);
            auto& mission = row.AddComponent<game::MissionTemplate>();
            // The button doubles as the row's background, so the whole row can be pressed. The
            // labels are its siblings and are made later, which puts them on top.
            engine::Button& button =
                MakeButton(scene, "missionButton", row.transform(), {.size = {kRowWidth, 96.f}}, kRowColor, "");
            Stretch(button.gameObject(), 0.f, 0.f);
            mission.button = button;
            engine::Text& heading =
                MakeLabel(scene, "headingText", row.transform(), FromEdge(30.f, 560.f, 60.f), "", 34);
            heading.alignment = engine::TextAnchor::MiddleLeft;
            mission.headingText = heading;
            // Covers 230 to 350 units from the right edge; the remaining time covers 24 to 204,
            // which leaves a gap of 26 between them.
            mission.progressText = MakeLabel(scene, "progressText", row.transform(), FromEdge(-230.f, 120.f, 60.f), "",
                                             34, palette::kHint);
            mission.timeRemaining =
                MakeLabel(scene, "timeRemaining", row.transform(), FromEdge(-24.f, 180.f, 60.f), "", 30);
            return row;
          }};
}

// Looks at direct children only and stops at the first one with the name. The result is null when
// no child matches, and also when the matching child has no Button.
engine::Button* ChildButton(GameObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::Button>();
  }
  return nullptr;
}

// Builds the pop-up inside the panel, so hiding the panel hides it too, and stores in `screen` the
// references needed to fill and show it.
void BuildClaimPopup(engine::Scene& scene, GameObject& panel, game::AchievementScreen& screen) {
  GameObject& popup = MakePanel(scene, "PurchaseScreen", panel.transform(), palette::kDim);
  GameObject& card =
      MakeImage(scene, "PurchaseCard", popup.transform(), {.size = {520.f, 360.f}}, palette::kPanel).gameObject();
  MakeLabel(scene, "PurchaseTitle", card.transform(), {.anchor = {0.5f, 0.9f}, .size = {480.f, 60.f}}, "REWARD", 48);
  const char* icons[] = {"CoinsIcon", "GemsIcon", "EnergyIcon"};
  const engine::Color colors[] = {kCoinColor, kGemColor, kEnergyColor};
  // The three icons share one placement and overlap. They enter IconsImages as coins, gems,
  // energy, the same order as the RewardSprites entries, so the two lists should be changed
  // together.
  for (int i = 0; i < 3; ++i) {
    screen.IconsImages.push_back(
        MakeImage(scene, icons[i], card.transform(), {.anchor = {0.5f, 0.62f}, .size = {90.f, 90.f}}, colors[i])
            .gameObject());
  }
  screen.InfoText = MakeLabel(scene, "InfoText", card.transform(), {.anchor = {0.5f, 0.4f}, .size = {480.f, 60.f}}, "",
                              44, palette::kHint);
  screen.PurchaseScreenBtn = MakeButton(scene, "PurchaseScreenBtn", card.transform(),
                                        {.anchor = {0.5f, 0.1f}, .size = {260.f, 80.f}}, palette::kGo, "COLLECT");
  popup.SetActive(false);
  screen.PurchaseScreen = popup;
}

}  // namespace

void BuildAchievementScreen(engine::Scene& scene, game::HUD& hud) {
  GameObject* panel = hud.achievementPannel.get();
  if (!panel) return;
  auto& screen = scene.CreateGameObject("AchievementScreen").AddComponent<game::AchievementScreen>();
  // The screen component lives on an object of its own, not on the panel, so it does not go
  // inactive with the panel.
  screen.AchievementsPanel = *panel;
  screen.menuButtons = hud.allButons;
  screen.AchivementUiTemplate = std::make_shared<const engine::Template>(AchievementRow());
  screen.RewardSprites = {{game::AchievementRewardType::Coins, kCoinColor},
                          {game::AchievementRewardType::Gems, kGemColor},
                          {game::AchievementRewardType::Energy, kEnergyColor}};
  // The lookup relies on the back button being named after the panel with "Close" added; under
  // another name BackBtn is set to null.
  screen.BackBtn = ChildButton(*panel, panel->name() + "Close");
  engine::Text& coins = MakeLabel(scene, "CoinsText", panel->transform(),
                                  {.anchor = {0.05f, 0.9f}, .size = {240.f, 60.f}}, "", 40, palette::kHint);
  // One label serves two components: CashText holds it as its text, and the screen refers to the
  // same label as CoinsText.
  auto& balance = coins.gameObject().AddComponent<game::CashText>();
  balance.cashText = coins;
  screen.CoinsText = coins;
  // Six rows of the achievement list's pitch, between the title and the back button.
  GameObject& holder =
      MakeGroup(scene, "AchivementsHolder", panel->transform(), {.size = {kRowWidth, 432.f}, .offset = {0.f, 20.f}});
  // Keeps 24 units free on each side whatever the panel's width, in place of the fixed row width
  // given above.
  Stretch(holder, 24.f, 24.f);
  screen.AchivementsHolder = holder;
  screen.rectPos = holder;
  BuildClaimPopup(scene, *panel, screen);
}

void BuildMissionsPanel(engine::Scene& scene, game::HUD& hud) {
  GameObject* panel = hud.missionPannel.get();
  game::MissionsManager* missions = game::MissionsManager::Instance;
  if (!panel || !missions) return;
  MakeLabel(scene, "missionsHint", panel->transform(), {.anchor = {0.5f, 0.8f}, .size = {900.f, 40.f}},
            "NEW MISSIONS EVERY DAY AT MIDNIGHT", 28, palette::kHint);
  GameObject& list =
      MakeGroup(scene, "missionParent", panel->transform(), {.anchor = {0.5f, 0.45f}, .size = {kRowWidth, 340.f}});
  Stretch(list, 24.f, 24.f);
  missions->missionParent = list;
  missions->missionTemplate = std::make_shared<const engine::Template>(MissionRow());
  // Comes last because the list and the row template have to be in place before the manager
  // updates its missions.
  missions->UpdateMission();
}

}  // namespace scenes
