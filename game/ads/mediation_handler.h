#pragma once
// The one way game code asks for ads. An ad back end derives from it and sets `Instance` while it lives;
// until one exists `Instance` is null and every offer that needs an ad is skipped.
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace game {

class MediationHandler : public engine::Component {
 public:
  using Callback = std::function<void()>;

  inline static MediationHandler* Instance = nullptr;

  // `_delegate` runs once when the reward is earned; `onAdShown` when the ad opens; `OnAdNotShown` when
  // no ad could be shown. Placement names the offer in the reports.
  virtual void ShowRewardedVideo(Callback _delegate, Callback onAdShown, Callback OnAdNotShown,
                                 const std::string& Placement, bool shouldShowRuntimeLoading) = 0;
  virtual void ShowInterstitial(Callback _delegate) = 0;
  // Reloads what the last shows used up; called after every granted reward.
  virtual void LoadAdsOnStartClose() = 0;
};

}  // namespace game
