// The rewarded slot: loads, the show with its fallbacks, and the reward hand-off on the main thread.

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/admob_ads_manager.h"
#include "game/analytics/analytics.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/common/message_line.h"
#include "game/save/constant.h"

namespace game {
namespace {

using Log = engine::EngineLog;
constexpr const char* kRegionBlocked = "ChinaGEO No-NewDesignEvent";
constexpr const char* kGuardRefusal = "No-Ad Should be Called twice in the a second";
constexpr float kToastSeconds = 2.5f;
constexpr float kHandOffSeconds = 0.4f;

void ShowToast(const std::string& message) {
  if (MessageLine* toast = MessageLine::current()) toast->Show(message, kToastSeconds);
}

}  // namespace

// Looks only at the ad in hand and has no side effect, unlike the overload below.
bool AdmobAdsManager::IsRewardedAdReady() { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }

// This query also acts: an empty slot schedules a load 1.5 s ahead, whatever `isFallback` says.
// With `isFallback` set, a ready interstitial counts as ready too, which matches the fallback in
// ShowRewardedVideo.
bool AdmobAdsManager::IsRewardedAdReady(bool isFallback) {
  if (IsRewardedAdReady()) return true;
  StartDelayedRewardedLoad(1.5f);
  return isFallback && AnyFallBackiADReady();
}

// The cast picks the overload without a parameter; IsRewardedAdReady has two, so its bare address
// would be ambiguous.
void AdmobAdsManager::StartDelayedRewardedLoad(float delay) {
  StartCoroutine("LoadRewardedWithDelay",
                 DelayedLoad(delay, static_cast<bool (AdmobAdsManager::*)()>(&AdmobAdsManager::IsRewardedAdReady),
                             &AdmobAdsManager::rAdStatus, &AdmobAdsManager::LoadRewardedVideo));
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  // A load starts only for an empty or unusable slot, after initialisation, and never beside one
  // already under way.
  if (IsRewardedAdReady() || !Constant::isAdmobInitialized || !ads || rAdStatus == AdLoadingStatus::Loading) return;
  // DestroyrAd below would tear down the ad the player is watching, so no load runs between the
  // start of a show and its close or failure.
  if (rewardedOnScreen_) return;
  if (!Reachable()) return;
  DestroyrAd();
  AdmobGA_Helper::GA_Log(AdmobGAEvents::LoadRewardedAd);
  AdEvent(sdk::AdAction::Request, sdk::AdType::RewardedVideo, "RewardedPlacemnet");
  // Set before the request goes out, so a second call stops at the check above, and an answer that
  // came at once would not be overwritten with Loading.
  rAdStatus = AdLoadingStatus::Loading;
  LoadSlot(sdk::AdFormat::Rewarded, currentAdMobIDs.ADMOB_REWARDED_AD_ID, &AdmobAdsManager::rewardedRequest_,
           &AdmobAdsManager::OnRewardedLoaded);
}

void AdmobAdsManager::OnRewardedLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error) {
  // A missing ad counts as a failure even without an error; the message is then "Unknown". It is
  // kept because ShowRewardedVideo reports it when a later show finds no ad.
  if (error || !ad) {
    latestRewardedErrorMessage = error.value_or("Unknown");
    rAdStatus = AdLoadingStatus::NoInventory;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdNoInventory);
    // Counted before the delay is worked out, so the first failure asks BackOff for attempt 1. A
    // successful load sets the count back to 0.
    ++rewardedRetryAttempt;
    StartDelayedRewardedLoad(BackOff(rewardedRetryAttempt));
    Log::Info("Rewarded ad failed to load an ad with error : " + latestRewardedErrorMessage);
    return;
  }
  rAdStatus = AdLoadingStatus::Loaded;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdLoaded);
  AdEvent(sdk::AdAction::Loaded, sdk::AdType::RewardedVideo, "RewardedPlacemnet");
  rewardedRetryAttempt = 0;
  if (onLoadedRewardVideo) onLoadedRewardVideo();
  rewardBasedVideo = std::move(ad);
  RegisterRewardedEvents(rewardBasedVideo);
}

// Ties each event to the ad it was registered for. An event that changes slot state first checks
// that its ad is still in the slot, so a late event from a replaced ad cannot disturb the new one.
void AdmobAdsManager::RegisterRewardedEvents(const std::shared_ptr<sdk::FullScreenAd>& ad) {
  // A raw pointer used only for comparison. Capturing the shared pointer in the ad's own events
  // would make the ad keep itself alive.
  const sdk::FullScreenAd* self = ad.get();
  auto current = [this, self] { return rewardBasedVideo.get() == self; };
  sdk::FullScreenAdEvents events;
  events.paid = [this](sdk::AdValue value) { PostPaid(AdTypeEvent::rAd, value); };
  events.impression = [] { Log::Info("Rewarded ad recorded an impression."); };
  events.clicked = [] { Log::Info("Rewarded ad was clicked."); };
  events.opened = [this, current] {
    if (!current()) return;
    Constant::canBlockAppOpenAd = true;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdDisplayed);
    currentRewardedVideoPlacement = "RewardedPlacemnetTimer";
    if (Analytics* analytics = Analytics::Instance()) analytics->StartTimer(currentRewardedVideoPlacement);
    Log::Info("Rewarded ad full screen content opened.");
  };
  events.closed = [this, current] {
    if (!current()) return;
    // The app-open block outlasts the ad by 2 s, so that returning to the game from this ad does
    // not count as a fresh opening.
    Invoke("LiftAppOpenBlock", 2.f, [] { Constant::canBlockAppOpenAd = false; });
    rewardedOnScreen_ = false;
    rAdStatus = AdLoadingStatus::Closed;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdClosed);
    // The Show event is reported here, at close, along with the timer begun in `opened`. Clearing
    // the name afterwards keeps one viewing from being reported twice.
    if (!currentRewardedVideoPlacement.empty()) {
      if (Analytics* analytics = Analytics::Instance()) analytics->StopTimer(currentRewardedVideoPlacement);
      AdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo, currentRewardedVideoPlacement);
      currentRewardedVideoPlacement.clear();
    }
    isAdOpen = false;
    // The clean-up is for this ad: one loaded in the meantime stays.
    Invoke("ClosedrAd", 1.f, [this, current] {
      if (current()) ClosedrAd();
    });
    AdFrequncyManager::OnAdClosed();
    Log::Info("Rewarded ad full screen content closed.");
  };
  // No close follows a failed show, so this restores the on-screen and open flags itself and plans
  // a new load in 5 s.
  events.failedToShow = [this, current](const std::string& error) {
    if (!current()) return;
    rewardedOnScreen_ = false;
    rAdStatus = AdLoadingStatus::Closed;
    isAdOpen = false;
    StartDelayedRewardedLoad(5.f);
    Log::Info("Rewarded ad failed to open full screen content with error : " + error);
  };
  ad->SetEvents(std::move(events));
}

// Tries the rewarded ad first, then an interstitial that carries the same reward, and last a toast
// with the "not given" callback. The loader goes up first, so the early exits take it down again.
void AdmobAdsManager::ShowRewardedVideo(Callback _delegate, Callback onAdShown, Callback rewardNotGivenDelegate,
                                        const std::string& Placement, bool /*shouldShowRuntimeLoading*/) {
  ShowFakeLoader();
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    HideFakeLoader();
    return;
  }
  if (noAdShownCallInASecond) {
    Log::Info(kGuardRefusal);
    HideFakeLoader();
    return;
  }
  // Stored only after the two refusals above, so a second tap within the guard period leaves the
  // callbacks of the show under way untouched.
  NotifyRewardFallback = std::move(_delegate);
  actionOnRewardNotGiven = std::move(rewardNotGivenDelegate);
  actionOnAdShown = std::move(onAdShown);
  RewardedPlacementCache = Placement;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::ShowRewardedAd);
  if (!Constant::isAdmobInitialized) {
    HideFakeLoader();
    return;
  }
  // A closed ad stays in the slot for about 1 s until ClosedrAd runs; the status check keeps it
  // from being shown again in that time.
  if (rewardBasedVideo && rAdStatus != AdLoadingStatus::Closed && rewardBasedVideo->CanShowAd()) {
    SwitchGuardOn();
    Log::Info("Showing rewarded ad.");
    if (actionOnAdShown) actionOnAdShown();
    Constant::PlacementforAds = Placement;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdWillDisplay);
    Constant::canBlockAppOpenAd = true;
    actionOnAdShown = nullptr;
    gamePaused = engine::Time::timeScale() == 0.f;
    isAdOpen = true;
    // Raised before the 0.2 s wait in ShowRewardedAfterDelay, so a load asked for during the wait
    // cannot destroy the ad about to open.
    rewardedOnScreen_ = true;
    StartCoroutine(ShowRewardedAfterDelay(rewardBasedVideo));
    return;
  }
  Log::Info("Rewarded ad is not ready yet.");
  Log::Info("Loading Run Time");
  if (Reachable()) {
    FailedShowEvent(sdk::AdType::RewardedVideo, "RewardedAd", latestRewardedErrorMessage);
    AdmobGA_Helper::LogGAEvent("Admob:rAd:FallbackShowCall");
    // The interstitial receives the reward callback as its own delegate, so the player is still
    // paid for watching the substitute.
    if (AnyFallBackiADReady()) {
      if (actionOnAdShown) actionOnAdShown();
      actionOnAdShown = nullptr;
      AdmobGA_Helper::LogGAEvent("Admob:rAd:Fallback1");
      Callback reward = NotifyRewardFallback;
      ShowInterstitial(std::move(reward));
      return;
    }
    AdmobGA_Helper::LogGAEvent("Admob:rAd:NoFallbackAd");
    ShowToast(messageOnTryAgain);
    RewardNotAvailable();
    isAdOpen = false;
    Log::Info("Loading Run Time False");
    return;
  }
  ShowToast(messageOnNoInternetConected);
  RewardNotAvailable();
  FailedShowEvent(sdk::AdType::RewardedVideo, "RewardedAd", latestRewardedErrorMessage);
  isAdOpen = false;
}

// Ends a request that no ad could serve. The callback is taken out of its member before it runs,
// so one that starts another show does not have its new callbacks wiped afterwards.
void AdmobAdsManager::RewardNotAvailable() {
  HideFakeLoader();
  Callback notGiven = std::exchange(actionOnRewardNotGiven, nullptr);
  actionOnAdShown = nullptr;
  if (notGiven) notGiven();
}

// Holds its own reference to the ad, so the checks after the wait are valid even if the slot was
// emptied meanwhile. The wait is in real time and therefore also ends while the game is paused at
// time scale 0.
engine::Routine AdmobAdsManager::ShowRewardedAfterDelay(std::shared_ptr<sdk::FullScreenAd> ad) {
  co_await engine::WaitForSecondsRealtime{0.2f};
  if (ad != rewardBasedVideo || !ad->CanShowAd()) {
    // Gone in the meantime: as a failed show, or the game would wait for a close that never comes.
    rewardedOnScreen_ = false;
    rAdStatus = AdLoadingStatus::Closed;
    isAdOpen = false;
    StartDelayedRewardedLoad(5.f);
    co_return;
  }
  // The reward callback may arrive on another thread, so the work is passed to the main thread
  // before any member is touched.
  ad->Show([this](sdk::AdReward) { OnMainThread([this] { OnRewardEarned(); }); });
}

// Does not pay the reward itself: it raises `isAdClosed` if a callback is waiting, and
// RewardHandOff runs that callback.
void AdmobAdsManager::OnRewardEarned() {
  if (NotifyRewardFallback) isAdClosed = true;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::RewardedAdReward);
  AdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo, "RewardedPlacemnet");
}

engine::Routine AdmobAdsManager::RewardHandOff() {
  co_await engine::WaitForSecondsRealtime{kHandOffSeconds};
  if (!NotifyRewardFallback) co_return;
  Log::Info("KV >> customAdClosedCallback on ad closed");
  // Emptying the member first makes the reward one-time: a second hand-off finds no callback and
  // returns.
  Callback reward = std::exchange(NotifyRewardFallback, nullptr);
  reward();
  HideFakeLoader();
}

// The old ad has to go first, so that the load 5 s later finds an empty slot.
void AdmobAdsManager::ClosedrAd() {
  DestroyrAd();
  StartDelayedRewardedLoad(5.f);
}

void AdmobAdsManager::DestroyrAd() {
  if (!rewardBasedVideo) return;
  Log::Info("Destroying rewarded ad.");
  rewardBasedVideo->Destroy();
  rewardBasedVideo.reset();
}

}  // namespace game
