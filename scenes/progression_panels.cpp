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
const engine::Color kRowColor{0.12f, 0.3f, 0.5f, 1.f};
const engine::Color kCoinColor{1.f, 0.8f, 0.2f, 1.f};
const engine::Color kGemColor{0.4f, 0.8f, 1.f, 1.f};
const engine::Color kEnergyColor{0.5f, 1.f, 0.4f, 1.f};

// A row's root: placed at the top centre of the list it joins.
GameObject& MakeRowRoot(engine::Scene& scene, std::string name, float height) {
  GameObject& row = scene.CreateGameObject(std::move(name));
  auto& rect = row.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.f};
  rect.sizeDelta = {kRowWidth, height};
  return row;
}

engine::Template AchievementRow() {
  return {"AchievementRow", [](engine::Scene& scene) -> GameObject& {
            GameObject& row = MakeRowRoot(scene, "AchievementRow", 76.f);
            auto& bar = row.AddComponent<game::AchievementUIBar>();
            MakeImage(scene, "AchievementRowBack", row.transform(), {.size = {kRowWidth, 76.f}}, kRowColor);
            bar.RewardImage = MakeImage(scene, "RewardImage", row.transform(), {.anchor = {0.03f, 0.5f}, .size = {44.f, 44.f}},
                                        kCoinColor);
            bar.RewardAmountText = MakeLabel(scene, "RewardAmountText", row.transform(),
                                             {.anchor = {0.14f, 0.5f}, .size = {110.f, 50.f}}, "", 32, palette::kHint);
            engine::Text& description = MakeLabel(scene, "DescriptionText", row.transform(),
                                                  {.anchor = {0.2f, 0.72f}, .size = {480.f, 40.f}}, "", 30);
            description.alignment = engine::TextAnchor::MiddleLeft;
            bar.DescriptionText = description;
            MakeImage(scene, "FillerTrack", row.transform(), {.anchor = {0.2f, 0.25f}, .size = {480.f, 14.f}},
                      palette::kBarBack);
            bar.FillerImage = MakeFillBar(scene, "FillerImage", row.transform(),
                                          {.anchor = {0.2f, 0.25f}, .size = {480.f, 14.f}}, palette::kBarFill);
            bar.ProgressText = MakeLabel(scene, "ProgressText", row.transform(),
                                         {.anchor = {0.74f, 0.5f}, .size = {150.f, 50.f}}, "", 32);
            bar.ClaimButton = MakeButton(scene, "ClaimButton", row.transform(), {.anchor = {0.98f, 0.5f}, .size = {180.f, 60.f}},
                                         palette::kGo, "CLAIM");
            return row;
          }};
}

engine::Template MissionRow() {
  return {"MissionRow", [](engine::Scene& scene) -> GameObject& {
            GameObject& row = MakeRowRoot(scene, "missionRow", 96.f);
            auto& mission = row.AddComponent<game::MissionTemplate>();
            mission.button = MakeButton(scene, "missionButton", row.transform(), {.size = {kRowWidth, 96.f}}, kRowColor, "");
            engine::Text& heading = MakeLabel(scene, "headingText", row.transform(),
                                              {.anchor = {0.04f, 0.5f}, .size = {560.f, 60.f}}, "", 36);
            heading.alignment = engine::TextAnchor::MiddleLeft;
            mission.headingText = heading;
            mission.progressText = MakeLabel(scene, "progressText", row.transform(),
                                             {.anchor = {0.7f, 0.5f}, .size = {140.f, 60.f}}, "", 36, palette::kHint);
            mission.timeRemaining = MakeLabel(scene, "timeRemaining", row.transform(),
                                              {.anchor = {0.96f, 0.5f}, .size = {200.f, 60.f}}, "", 32);
            return row;
          }};
}

engine::Button* ChildButton(GameObject& parent, const std::string& name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::Button>();
  }
  return nullptr;
}

void BuildClaimPopup(engine::Scene& scene, GameObject& panel, game::AchievementScreen& screen) {
  GameObject& popup = MakePanel(scene, "PurchaseScreen", panel.transform(), palette::kDim);
  GameObject& card = MakeImage(scene, "PurchaseCard", popup.transform(), {.size = {520.f, 360.f}}, palette::kPanel).gameObject();
  MakeLabel(scene, "PurchaseTitle", card.transform(), {.anchor = {0.5f, 0.9f}, .size = {480.f, 60.f}}, "REWARD", 48);
  const char* icons[] = {"CoinsIcon", "GemsIcon", "EnergyIcon"};
  const engine::Color colors[] = {kCoinColor, kGemColor, kEnergyColor};
  for (int i = 0; i < 3; ++i) {
    screen.IconsImages.push_back(
        MakeImage(scene, icons[i], card.transform(), {.anchor = {0.5f, 0.62f}, .size = {90.f, 90.f}}, colors[i]).gameObject());
  }
  screen.InfoText = MakeLabel(scene, "InfoText", card.transform(), {.anchor = {0.5f, 0.4f}, .size = {480.f, 60.f}}, "", 44,
                              palette::kHint);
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
  screen.AchievementsPanel = *panel;
  screen.menuButtons = hud.allButons;
  screen.AchivementUiTemplate = std::make_shared<const engine::Template>(AchievementRow());
  screen.RewardSprites = {{game::AchievementRewardType::Coins, kCoinColor},
                          {game::AchievementRewardType::Gems, kGemColor},
                          {game::AchievementRewardType::Energy, kEnergyColor}};
  screen.BackBtn = ChildButton(*panel, panel->name() + "Close");
  engine::Text& coins = MakeLabel(scene, "CoinsText", panel->transform(), {.anchor = {0.95f, 0.9f}, .size = {240.f, 60.f}},
                                  "", 40, palette::kHint);
  auto& balance = coins.gameObject().AddComponent<game::CashText>();
  balance.cashText = coins;
  screen.CoinsText = coins;
  GameObject& holder = MakeGroup(scene, "AchivementsHolder", panel->transform(), {.size = {kRowWidth, 520.f}});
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
  GameObject& list = MakeGroup(scene, "missionParent", panel->transform(), {.anchor = {0.5f, 0.45f}, .size = {kRowWidth, 340.f}});
  missions->missionParent = list;
  missions->missionTemplate = std::make_shared<const engine::Template>(MissionRow());
  missions->UpdateMission();
}

}  // namespace scenes
