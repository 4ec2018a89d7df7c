#pragma once
// The one way game code asks for ads. An ad back end derives from it and sets `Instance` while it lives;
// until one exists `Instance` is null and every offer that needs an ad is skipped. The operations a back
// end leaves alone serve no ad: nothing is ready, loads and shows do nothing.
#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/ads/ad_loading_status.h"

namespace game {

class MediationHandler : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using BasicCallBack = std::function<void()>;

  inline static MediationHandler* Instance = nullptr;
  // Raised each time a rewarded ad finishes loading.
  inline static std::function<void()> onLoadedRewardVideo;

  AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
  AdLoadingStatus onLoadingAdStatus = AdLoadingStatus::NotLoaded;
  AdLoadingStatus bannerStatus = AdLoadingStatus::NotLoaded;

  virtual void ResetIsAdOpen() {}
  virtual bool IsInterstitialAdReady() { return false; }
  virtual bool IsVideoAdReady() { return false; }
  virtual bool IsRewardedAdReady() { return false; }
  virtual bool IsRewardedAdReady(bool /*isFallback*/) { return IsRewardedAdReady(); }
  virtual bool IsOnLoadingAdReady() { return false; }
  virtual void LoadInterstitial() {}
  virtual void LoadVideo() {}
  virtual void LoadRewardedVideo() {}
  virtual void LoadOnLoadingAd() {}
  virtual void LoadAppOpenAd() {}
  virtual void LoadBannerAd() {}
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  virtual void ShowInterstitial(Callback _delegate) = 0;
  virtual void ShowiADFallback(Callback _delegate) { ShowInterstitial(std::move(_delegate)); }
  virtual void ShowInterstitialWithDelay() {}
  virtual void ShowVideo() {}
  // `_delegate` runs once when the reward is earned; `onAdShown` when the ad opens; `OnAdNotShown` when
  // no ad could be shown. Placement names the offer in the reports.
  virtual void ShowRewardedVideo(Callback _delegate, Callback onAdShown, Callback OnAdNotShown,
                                 const std::string& Placement, bool shouldShowRuntimeLoading) = 0;
  virtual void ShowOnLoadingAd(Callback /*_delegate*/) {}
  virtual void ShowiADLoadingFallback(Callback _delegate) { ShowOnLoadingAd(std::move(_delegate)); }
  virtual void ShowOnLoadingAdWhenAvailable() {}

  // Reloads what the last shows used up, in real time: 2 s, the rewarded slot if it is empty (then 6 s
  // more), 1 s, the interstitial if it is empty. A second call restarts the routine.
  virtual void LoadAdsOnStartClose();
  int GetIAdStatus() const { return static_cast<int>(iAdStatus); }
  void CallResetIsAdOpen() { ResetIsAdOpen(); }
  void LoadAd() { LoadInterstitial(); }
  void LoadAdLoading() { LoadOnLoadingAd(); }
  void LoadAdAppOpen() { LoadAppOpenAd(); }
  void ShowAd() { ShowInterstitial(nullptr); }
  void ShowAdWithDelay() { ShowInterstitialWithDelay(); }
  void ShowAdOnLoading() { ShowiADLoadingFallback(nullptr); }
  void ShowAdOnLoadingWhenAvailable();
  // Shows an interstitial once a loading scene is active, looking every 0.5 s for `delay` seconds.
  void ShowOptimizediAD(float delay, const std::string& skipMenuName);

 private:
  engine::Routine LoadAdsOnStartCloseRoutine();
  engine::Routine ShowOptimizediADRoutine(float delay);
};

}  // namespace game
