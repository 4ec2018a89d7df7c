#pragma once
// The achievements panel: a row per achievement showing its working tier, the reward pop-up of a claim,
// and the panel's automatic opening (once on a fresh install, then whenever a tier has become claimable
// since it was last shown) when the main menu comes up.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"
#include "game/progression/achievement_types.h"

namespace game {

class AchievementUIBar;

struct AchievementRewardSprite {
  AchievementRewardType RewardType = AchievementRewardType::Coins;
  engine::Color RewardSprite;
};

class AchievementScreen : public engine::Component {
 public:
  // How long after the main menu comes up the panel opens by itself.
  static constexpr float kAutoOpenDelay = 1.f;

  inline static AchievementScreen* Instance = nullptr;

  std::shared_ptr<const engine::Template> AchivementUiTemplate;
  engine::Ref<engine::GameObject> AchivementsHolder;
  engine::Ref<engine::GameObject> AchievementsPanel;
  engine::Color GreyClaimBtnSprite{0.35f, 0.38f, 0.42f, 1.f};
  engine::Color GreenClaimBtnSprite{0.1f, 0.75f, 0.3f, 1.f};
  engine::Color ClaimedBtnSprite{0.85f, 0.65f, 0.15f, 1.f};
  std::vector<AchievementRewardSprite> RewardSprites;
  std::vector<engine::Ref<AchievementUIBar>> _generatedBars;
  engine::Ref<engine::Button> BackBtn;
  engine::Ref<engine::Text> CoinsText, GemsText;
  engine::Ref<engine::GameObject> PurchaseScreen;
  engine::Ref<engine::Text> InfoText;
  std::vector<engine::Ref<engine::GameObject>> IconsImages;
  engine::Ref<engine::Button> PurchaseScreenBtn;
  engine::Ref<engine::GameObject> rectPos;
  // The main menu's buttons: the panel opens by itself only while they are shown.
  engine::Ref<engine::GameObject> menuButtons;
  int CurrentObjectToFocus = 0;
  engine::Vector3 pos;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnAchievementBtnClick();
  void ShowAchievementsPanel();
  void CloseAchievementPanel();
  void ShowAchievementsPanel_FirsttimeOnLaunch(float Delay);
  void ShowAchievementsPanel_FirsttimeOnLaunch();
  void RefreshAchievementsList();
  void BackBtnIsActive(bool status);
  void OnPurchaseScrenActive(int IconSpriteNo, const std::string& RewardAmount, const std::string& RewardType);
  void SetScrollPosition();
  void UpdateContentPos(int offset);
  void UpdateHud() {}

  const engine::Color* RewardSpriteOf(AchievementRewardType type) const;

 private:
  void OnPanelShown();
  bool ShouldOpenByItself() const;
  bool panelWasShown_ = false;
  bool menuWasShown_ = false;
};

}  // namespace game
