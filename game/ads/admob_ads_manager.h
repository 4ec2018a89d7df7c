#pragma once
// The ad back end: drives the ads network (sdk/ads), one ad object per format (the interstitial, the
// loading-screen interstitial, the rewarded ad, the app-open ad, the bottom banner), retries failed
// loads with a growing delay, freezes the game while a full-screen ad is on screen, and hands rewards
// back on the main thread. Every step is reported through AdmobGA_Helper and the analytics ad events.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "game/ads/admob_ga_events.h"
#include "game/ads/mediation_handler.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/analytics/analytics_types.h"

namespace engine {
class GameObject;
}

namespace game {

struct AdmobId {
  std::string ADMOB_APP_ID, ADMOB_INTERTITIAL_AD_ID, ADMOB_REWARDED_AD_ID, ADMOB_ONLOADING_INTERTITIAL_ID,
      APP_OPEN_AD_ID, ADMOB_BANNER_AD_ID;
};

enum class AdTypeEvent { iAD = 0, iLoadingAd = 1, rAd = 2, AppOpenAd = 3 };
std::string_view Name(AdTypeEvent type);

// The no-ad reason of a slot's last load error text.
int getLatestAdError(std::string_view error);

class AdmobAdsManager : public MediationHandler {
 public:
  // The network this manager drives; set before the first frame, and outliving the manager.
  sdk::AdsSdk* ads = nullptr;

  AdmobId ADMOB_TEST_ID, ADMOB_ANDROID_ID, ADMOB_IOS_ID, currentAdMobIDs;
  engine::Ref<engine::GameObject> FakeLoader;
  std::shared_ptr<sdk::FullScreenAd> interstitial, onLoadingInterstitial, rewardBasedVideo, appOpenAd;
  std::shared_ptr<sdk::BannerView> bannerView;
  std::string latestInterstitialError, latestOnLoadingError, latestRewardedErrorMessage;
  std::string currentRewardedVideoPlacement = "RewardedPlacemnetTimer";
  std::string messageOnNoInternetConected = "Ad Not Available, Please Check your Internet";
  std::string messageOnTryAgain = "Ad Not Available, Please Try Again";
  Callback NotifyRewardFallback, actionOnRewardNotGiven, actionOnAdShown;
  std::string RewardedPlacementCache;
  int retryiADAttempt = 0, retryiLoadingAttempt = 0, rewardedRetryAttempt = 0, appOpenRetryAttempt = 0,
      bannerRetryAttempt = 0;
  sdk::AdValue adValue;
  AdTypeEvent adTypeEvent = AdTypeEvent::iAD;
  bool canSendPaidEvent = false;
  bool noAdShownCallInASecond = false;
  AdLoadingStatus appOpenAdStatus = AdLoadingStatus::NotLoaded;
  bool appOpenAdShown = false, waitForAppOpenAdLoad = false, haltMultiForegroundCalls = false, isShowingAd = false;
  // How long a loaded app-open ad stays fresh.
  static constexpr std::chrono::hours TIMEOUT{4};
  std::chrono::system_clock::time_point _expireTime;

  inline static bool isAdOpen = false;
  inline static bool isTimeScaleChanged = false;
  inline static bool gamePaused = false;
  inline static bool isAdClosed = false;
  // A call deferred to the next frame; nothing in this game sets them.
  inline static bool showAppOpenAdOnMainThread = false;
  inline static std::function<void()> CallAppOpenAd;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ResetIsAdOpen() override { isAdOpen = false; }
  bool IsInterstitialAdReady() override;
  bool IsVideoAdReady() override { return true; }
  bool IsRewardedAdReady() override;
  bool IsRewardedAdReady(bool isFallback) override;
  bool IsOnLoadingAdReady() override;
  bool AnyFallBackiADReady();
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  void LoadBannerAd() override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  void ShowInterstitial(Callback _delegate) override;
  void ShowiADFallback(Callback _delegate) override;
  void ShowInterstitialWithDelay() override;
  void ShowRewardedVideo(Callback _delegate, Callback onAdShown, Callback rewardNotGivenDelegate,
                         const std::string& Placement, bool shouldShowRuntimeLoading) override;
  void ShowOnLoadingAd(Callback _delegate) override;
  void ShowiADLoadingFallback(Callback _delegate) override;
  void ShowOnLoadingAdWhenAvailable() override;
  // No path of this game loads or shows an app-open ad: the load does nothing, and the request below
  // has no caller.
  void LoadAppOpenAd() override {}
  void RequestAppOpenAd();
  void ShowAppOpenAdOnLaunch();
  void ShowOnLaunchAd();

  void EnableTestAds() { currentAdMobIDs = ADMOB_TEST_ID; }
  void LogWaitingScreen(std::string_view log);
  void ClosediAd();
  void ClosedrAd();
  void ClosediLoadedAd();
  void ClosedAppOpenAd();
  void DestroyiAd();
  void DestroyrAd();
  void DestroyiLoadedAd();
  void DestroyAppOpenAd();
  void DestroyBannerView();
  void CancelLoadCalls();

 private:
  void Init();
  void OnInitialized(const std::vector<sdk::AdapterStatus>& adapters);
  void ApplyAdapterConsent(const std::string& className);
  engine::Routine StartupLoading();
  engine::Routine DelayedLoad(float delay, bool (AdmobAdsManager::*ready)(), AdLoadingStatus AdmobAdsManager::*status,
                              void (AdmobAdsManager::*load)());
  engine::Routine DelayedBannerLoad(float delay);
  engine::Routine RewardHandOff();
  engine::Routine ShowRewardedAfterDelay(std::shared_ptr<sdk::FullScreenAd> ad);
  engine::Routine ShowOnLoadingAdWhenAvailableRoutine(float limit);
  void StartDelayedInterstitialLoad(float delay);
  void StartDelayedRewardedLoad(float delay);
  void StartDelayedOnLoadingLoad(float delay);
  void StartDelayedBannerLoad(float delay);

  using LoadResult = void (AdmobAdsManager::*)(std::shared_ptr<sdk::FullScreenAd>, std::optional<std::string>);
  // Asks the network for an ad of the slot; its result reaches `onLoaded` on the main thread unless a
  // newer request of the slot (counted in `request`) has replaced this one.
  void LoadSlot(sdk::AdFormat format, const std::string& adUnitId, uint64_t AdmobAdsManager::*request,
                LoadResult onLoaded);
  void OnInterstitialLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error);
  void OnRewardedLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error);
  void OnAppOpenAdLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error);
  void RegisterAppOpenEvents(const std::shared_ptr<sdk::FullScreenAd>& ad);
  void RegisterInterstitialEvents(const std::shared_ptr<sdk::FullScreenAd>& ad);
  void RegisterRewardedEvents(const std::shared_ptr<sdk::FullScreenAd>& ad);
  void RegisterBannerEvents();
  void OnRewardEarned();
  void PostPaid(AdTypeEvent type, sdk::AdValue value);
  void SwitchGuardOn();
  void InterstitialNoInventoryReport();
  void OnLoadingNoInventoryReport();

  // The interstitial and the loading-screen interstitial show alike; a slot names what differs.
  struct InterstitialSlot {
    std::shared_ptr<sdk::FullScreenAd>& ad;
    AdLoadingStatus& status;
    const std::string& latestError;
    AdmobGAEvents showEvent, willDisplayEvent;
    const char* placement;
    bool (AdmobAdsManager::*ready)();
    void (AdmobAdsManager::*startDelayedLoad)(float);
    bool* onScreen;  // marked while the slot's ad shows; none for the loading slot, which no load waits on
  };
  InterstitialSlot InterstitialSlotOf();
  InterstitialSlot OnLoadingSlotOf();
  void ShowInSlot(const InterstitialSlot& slot, Callback _delegate);
  void ReportNoInventory(const InterstitialSlot& slot);
  void RewardNotAvailable();
  void HideFakeLoader();
  void ShowFakeLoader();
  void AdEvent(sdk::AdAction action, sdk::AdType type, std::string_view placement);
  void FailedShowEvent(sdk::AdType type, std::string_view placement, const std::string& error);

  static bool Reachable();
  // The wait before a failed load is tried again: 2, 4, 8, ... seconds, at most 64.
  static float BackOff(int attempts);
  // Runs `action` on the main thread, and only while this manager lives.
  void OnMainThread(std::function<void()> action);

  // The slot's ad is on screen: a load then would destroy it under the viewer, and its close, which
  // unfreezes the game, would never come.
  bool interstitialOnScreen_ = false, rewardedOnScreen_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint64_t interstitialRequest_ = 0, rewardedRequest_ = 0, appOpenRequest_ = 0;
};

}  // namespace game
