/*
 * Draws one tier and carries a claim through. RefreshVisuals reads the stored progress and state
 * and hooks the claim button only for a claimable tier. A tap opens the screen's shared pop-up;
 * its button calls AfterPurchasescreenOff, which shrinks the row, claims the tier through the
 * manager, swaps in the tier to show next and grows the row back. The two listener ids record what
 * is hooked, with 0 for nothing.
 */
#include "game/progression/achievement_ui_bar.h"

#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/progression/achievement_screen.h"
#include "game/progression/achievements_manager.h"
#include "game/race_ui/cash_manager.h"

namespace game {
namespace {

// Used for the growth back as well as for the shrinking.
constexpr float kShrinkSeconds = 0.7f;

}  // namespace

std::string AchievementUIBar::FormatProgress(int progress, int completionCount) {
  // Two ints of up to 11 characters, the slash and the terminator need 24 bytes, so 32 is enough.
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d", progress, completionCount);
  return text;
}

void AchievementUIBar::OnDestroy() {
  // Both listeners hold a raw pointer to this row, and the pop-up's button belongs to the screen,
  // which can outlive it.
  UnHookClaimButtonListener();
  if (AchievementScreen* screen = AchievementScreen::Instance) {
    if (engine::Button* popup = screen->PurchaseScreenBtn.get()) popup->onClick.RemoveListener(popupListener_);
  }
}

void AchievementUIBar::InitUI(const AchievementDataModel& achievement) {
  _achievement = achievement;
  RefreshVisuals();
}

void AchievementUIBar::RefreshVisuals() {
  const int progress = _achievement.CurrentAchievementProgress();
  const AchievementState state = _achievement.State();
  if (engine::Text* title = TitleText.get()) title->text = _achievement.Title;
  if (engine::Text* description = DescriptionText.get()) description->text = _achievement.Description;
  if (engine::Text* shown = ProgressText.get()) shown->text = FormatProgress(progress, _achievement.CompletionCount);
  if (engine::Text* reward = RewardAmountText.get()) reward->text = std::to_string(_achievement.RewardAmount);
  const AchievementScreen* screen = AchievementScreen::Instance;
  if (engine::Image* picture = RewardImage.get(); picture && screen) {
    if (const engine::Color* sprite = screen->RewardSpriteOf(_achievement.RewardType)) picture->color = *sprite;
  }
  if (engine::Image* filler = FillerImage.get()) {
    // The divisor is at least 1, so a count of 0 can't divide by zero; 3 of 10 fills 0.3.
    filler->SetFillAmount(static_cast<float>(progress) / static_cast<float>(std::max(1, _achievement.CompletionCount)));
  }
  engine::Button* claim = ClaimButton.get();
  if (!claim) return;
  engine::Image* look = claim->targetGraphic.get();
  if (state == AchievementState::Claimable) {
    claim->interactable = true;
    HookClaimButtonListener();
    if (look && screen) look->color = screen->GreenClaimBtnSprite;
  } else {
    claim->interactable = false;
    UnHookClaimButtonListener();
    if (look && screen)
      look->color = state == AchievementState::Claimed ? screen->ClaimedBtnSprite : screen->GreyClaimBtnSprite;
  }
  if (engine::Text* caption = claim->GetComponentInChildren<engine::Text>()) {
    caption->text = state == AchievementState::Claimed ? "CLAIMED" : "CLAIM";
  }
}

void AchievementUIBar::HookClaimButtonListener() {
  engine::Button* claim = ClaimButton.get();
  // RefreshVisuals can run many times for the same claimable tier; a second listener would handle
  // one tap twice.
  if (!claim || claimListener_ != 0) return;
  claimListener_ = claim->onClick.AddListener([this] { OnClaimButtonClicked(); });
}

void AchievementUIBar::UnHookClaimButtonListener() {
  if (engine::Button* claim = ClaimButton.get()) claim->onClick.RemoveListener(claimListener_);
  claimListener_ = 0;
}

void AchievementUIBar::OnClaimButtonClicked() {
  AchievementScreen* screen = AchievementScreen::Instance;
  if (!screen) return;
  // No second tap while the pop-up is open.
  if (engine::Button* claim = ClaimButton.get()) claim->interactable = false;
  // The rows share the pop-up's button, so a row listens to it only from its own claim tap until
  // the button is pressed.
  if (engine::Button* popup = screen->PurchaseScreenBtn.get(); popup && popupListener_ == 0) {
    popupListener_ = popup->onClick.AddListener([this] { AfterPurchasescreenOff(); });
  }
  screen->OnPurchaseScrenActive(static_cast<int>(_achievement.RewardType), std::to_string(_achievement.RewardAmount),
                                std::string(ToString(_achievement.RewardType)));
}

void AchievementUIBar::AfterPurchasescreenOff() {
  AchievementScreen* screen = AchievementScreen::Instance;
  // Ends the stop that OnPurchaseScrenActive began.
  engine::Time::SetTimeScale(1.f);
  if (screen) {
    if (engine::GameObject* popup = screen->PurchaseScreen.get()) popup->SetActive(false);
    if (engine::Button* button = screen->PurchaseScreenBtn.get()) button->onClick.RemoveListener(popupListener_);
    // Off until both tweens have run, 0.7 s down and 0.7 s up; the last callback turns it on
    // again.
    screen->BackBtnIsActive(false);
  }
  popupListener_ = 0;
  // The row may be destroyed while it shrinks; the callback tests this reference instead of using
  // a raw pointer.
  engine::Ref<AchievementUIBar> self(*this);
  engine::Tween::Scale(gameObject(), engine::Vector3{0.f}, kShrinkSeconds, engine::Ease::InBack).OnComplete([self] {
    AchievementUIBar* row = self.get();
    if (!row) return;
    row->UnHookClaimButtonListener();
    if (AchievementsManager* manager = AchievementsManager::Instance) {
      // The claim comes before the lookup of the next tier and the balance update, which both have
      // to reflect it.
      manager->ClaimAchievement(row->_achievement);
      if (const AchievementDataModel* next = manager->GetUpdatedAchivement(row->_achievement))
        row->_achievement = *next;
    }
    row->UpdateCoinsValue();
    row->RefreshVisuals();
    engine::Tween::Scale(row->gameObject(), engine::Vector3{1.f}, kShrinkSeconds, engine::Ease::OutBack).OnComplete([] {
      if (AchievementScreen* panel = AchievementScreen::Instance) panel->BackBtnIsActive(true);
    });
  });
}

// The panel's balance shows what the claim has just paid.
void AchievementUIBar::UpdateCoinsValue() {
  const AchievementScreen* screen = AchievementScreen::Instance;
  engine::Text* coins = screen ? screen->CoinsText.get() : nullptr;
  if (coins && CashManager::instance) coins->text = std::to_string(CashManager::instance->GetTotalCash());
}

}  // namespace game
