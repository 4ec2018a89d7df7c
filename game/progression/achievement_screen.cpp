/*
 * Watches two objects each frame, the achievements panel and the main menu's buttons, and acts
 * when either goes from hidden to shown. A panel that appears gets its rows built or refreshed and
 * scrolled towards the first claimable one; a menu that appears may start the delayed automatic
 * opening. Rows are created once and then updated in place. A row being claimed calls back through
 * OnPurchaseScrenActive, which fills the reward pop-up and stops time.
 */
#include "game/progression/achievement_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/achievement_ui_bar.h"
#include "game/progression/achievements_manager.h"
#include "game/progression/utils.h"
#include "game/race_ui/hud.h"

namespace game {
namespace {

// Rows are laid out top down this far apart; the holder shows this many before it has to scroll.
constexpr float kRowPitch = 72.f;
constexpr int kVisibleRows = 6;

bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* target = object.get();
  return target && target->activeInHierarchy();
}

}  // namespace

void AchievementScreen::Awake() { Instance = this; }

void AchievementScreen::OnDestroy() {
  // A newer screen may have taken the slot in its Awake, and must keep it.
  if (Instance == this) Instance = nullptr;
}

// The panel may be opened by the menu's button or by the game; either way it shows fresh rows. The
// automatic opening waits for the main menu, so it never covers the upgrade screen or the shop.
void AchievementScreen::Update() {
  const bool panelShown = Shown(AchievementsPanel);
  if (panelShown && !panelWasShown_) OnPanelShown();
  panelWasShown_ = panelShown;
  const bool menuShown = Shown(menuButtons);
  // Runs only on the frame the menu appears, so one appearance schedules one opening.
  if (menuShown && !menuWasShown_ && ShouldOpenByItself()) ShowAchievementsPanel_FirsttimeOnLaunch(kAutoOpenDelay);
  // Leaving the menu within the delay calls the opening off.
  if (!menuShown) CancelInvoke("ShowAchievementsPanel_FirsttimeOnLaunch");
  menuWasShown_ = menuShown;
}

void AchievementScreen::OnPanelShown() {
  // Set here too, so that Update doesn't refresh a second time for a panel that
  // ShowAchievementsPanel has just opened.
  panelWasShown_ = true;
  RefreshAchievementsList();
  if (AchievementsManager* manager = AchievementsManager::Instance) manager->AutoActive = false;
}

void AchievementScreen::OnAchievementBtnClick() { ShowAchievementsPanel(); }

void AchievementScreen::ShowAchievementsPanel() {
  engine::GameObject* panel = AchievementsPanel.get();
  if (!panel) return;
  if (!panel->activeSelf()) {
    if (HUD* hud = HUD::Instance) {
      hud->TogglePannelWithOutTimeScale(*panel);
    } else {
      panel->SetActive(true);
    }
  }
  OnPanelShown();
}

void AchievementScreen::CloseAchievementPanel() {
  engine::GameObject* panel = AchievementsPanel.get();
  if (!panel || !panel->activeSelf()) return;
  if (HUD* hud = HUD::Instance) {
    hud->TogglePannelWithOutTimeScale(*panel);
  } else {
    panel->SetActive(false);
  }
}

bool AchievementScreen::ShouldOpenByItself() const {
  const AchievementsManager* manager = AchievementsManager::Instance;
  return manager && (!Utils::Achievement_FirstTimeLaunch() || manager->AutoActive);
}

void AchievementScreen::ShowAchievementsPanel_FirsttimeOnLaunch(float Delay) {
  Invoke("ShowAchievementsPanel_FirsttimeOnLaunch", Delay, [this] { ShowAchievementsPanel_FirsttimeOnLaunch(); });
}

void AchievementScreen::ShowAchievementsPanel_FirsttimeOnLaunch() {
  // Asked again because the player may have opened the panel during the delay, which clears
  // AutoActive. A true answer also proves the manager exists for the accesses below.
  if (!ShouldOpenByItself()) return;
  engine::Logger::Log(std::string("AutoActive") + (AchievementsManager::Instance->AutoActive ? "True" : "False"));
  ShowAchievementsPanel();
  Utils::SetAchievement_FirstTimeLaunch(true);
  AchievementsManager::Instance->AutoActive = false;
}

void AchievementScreen::RefreshAchievementsList() {
  const AchievementsManager* manager = AchievementsManager::Instance;
  engine::GameObject* holder = AchivementsHolder.get();
  if (!manager || !holder || !AchivementUiTemplate) return;
  if (_generatedBars.empty()) {
    for (size_t i = 0; i < manager->Achievements.size(); ++i) {
      const AchievementDataModel* tier = manager->Achievements[i].WorkableAchivement();
      if (!tier) continue;
      engine::GameObject& row = engine::Instantiate(*AchivementUiTemplate, &holder->transform());
      if (auto* rect = row.GetComponent<engine::RectTransform>()) {
        // Placed by the number of bars made so far, not by i, so an achievement without tiers
        // leaves no gap: the third row sits at -144.
        rect->anchoredPosition.y = -kRowPitch * static_cast<float>(_generatedBars.size());
      }
      AchievementUIBar* bar = row.GetComponent<AchievementUIBar>();
      if (!bar) continue;
      bar->InitUI(*tier);
      _generatedBars.push_back(*bar);
    }
  } else {
    for (const engine::Ref<AchievementUIBar>& row : _generatedBars) {
      AchievementUIBar* bar = row.get();
      if (!bar) continue;
      if (const AchievementDataModel* tier = manager->GetUpdatedAchivement(bar->_achievement)) bar->InitUI(*tier);
    }
  }
  SetScrollPosition();
}

// The first claimable row takes the focus; with none, the earlier focus stays.
void AchievementScreen::SetScrollPosition() {
  for (size_t i = 0; i < _generatedBars.size(); ++i) {
    const AchievementUIBar* bar = _generatedBars[i].get();
    if (bar && bar->_achievement.State() == AchievementState::Claimable) {
      CurrentObjectToFocus = static_cast<int>(i);
      break;
    }
  }
  // The focused row is brought up to the top, as far as the rows below it reach past the view.
  const int overflow = std::max(0, static_cast<int>(_generatedBars.size()) - kVisibleRows);
  // Ten rows overflow the view by four: focus 2 scrolls by 144, while focus 7 is held to 4 and
  // scrolls by 288. With six rows or fewer the offset is 0.
  UpdateContentPos(static_cast<int>(kRowPitch) * std::min(CurrentObjectToFocus, overflow));
}

void AchievementScreen::UpdateContentPos(int offset) {
  engine::GameObject* content = rectPos.get();
  auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // Focus 0 or 1 leaves the list at its top, whatever the offset.
  rect->anchoredPosition.y = CurrentObjectToFocus < 2 ? 0.f : static_cast<float>(offset);
  pos = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.f};
}

void AchievementScreen::BackBtnIsActive(bool status) {
  if (engine::Button* back = BackBtn.get()) back->interactable = status;
}

void AchievementScreen::OnPurchaseScrenActive(int IconSpriteNo, const std::string& RewardAmount,
                                              const std::string& RewardType) {
  // The icon whose position equals the number is shown and the others are hidden; AchievementUIBar
  // passes the reward type's value, so Gems picks index 1.
  for (size_t i = 0; i < IconsImages.size(); ++i) {
    if (engine::GameObject* icon = IconsImages[i].get()) icon->SetActive(static_cast<int>(i) == IconSpriteNo);
  }
  if (engine::Text* info = InfoText.get()) info->text = RewardAmount + " " + RewardType;
  if (engine::GameObject* popup = PurchaseScreen.get()) popup->SetActive(true);
  // Time stays stopped until the row's AfterPurchasescreenOff sets the scale back to 1.
  engine::Time::SetTimeScale(0.f);
}

// Points into RewardSprites, so the result must not be kept across a change to that list; null
// when the type has no entry.
const engine::Color* AchievementScreen::RewardSpriteOf(AchievementRewardType type) const {
  for (const AchievementRewardSprite& sprite : RewardSprites) {
    if (sprite.RewardType == type) return &sprite.RewardSprite;
  }
  return nullptr;
}

}  // namespace game
