#pragma once
// One row of the achievements panel: the working tier's description, progress ("03/10") and bar, its
// reward, and the claim button that opens the reward pop-up.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/achievement_types.h"

namespace game {

class AchievementUIBar : public engine::Component {
 public:
  engine::Ref<engine::Text> TitleText, DescriptionText, ProgressText;
  engine::Ref<engine::Image> FillerImage;
  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Text> RewardAmountText;
  AchievementDataModel _achievement;

  void OnDestroy() override;

  void InitUI(const AchievementDataModel& achievement);
  void RefreshVisuals();
  void OnClaimButtonClicked();
  // The pop-up's button: the row shrinks away, the tier is claimed, and the row comes back on the next.
  void AfterPurchasescreenOff();
  void HookClaimButtonListener();
  void UnHookClaimButtonListener();
  void UpdateCoinsValue();

  // "03/10", "123/150"
  static std::string FormatProgress(int progress, int completionCount);

 private:
  engine::ListenerId claimListener_ = 0;
  engine::ListenerId popupListener_ = 0;
};

}  // namespace game
