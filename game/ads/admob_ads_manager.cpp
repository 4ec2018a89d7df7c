// Start-up, the per-frame step, the interstitial slots and the banner. Rewarded ads: admob_rewarded.cpp.
#include "game/ads/admob_ads_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/network.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/save/constant.h"

namespace game {
namespace {

using Log = engine::EngineLog;
constexpr const char* kRegionBlocked = "ChinaGEO No-NewDesignEvent";
constexpr const char* kGuardRefusal = "No-Ad Should be Called twice in the a second";
constexpr std::string_view kSdkName = "admob";

}  // namespace

std::string_view Name(AdTypeEvent type) {
  switch (type) {
    case AdTypeEvent::iAD: return "iAD";
    case AdTypeEvent::iLoadingAd: return "iLoadingAd";
    case AdTypeEvent::rAd: return "rAd";
    case AdTypeEvent::AppOpenAd: return "AppOpenAd";
  }
  // Reached only by a value outside the enumerators, which then gets the interstitial's name.
  return "iAD";
}

// Turns a load error's text into the number that FailedShowEvent casts to sdk::AdError. The whole
// text has to match: "NoFill" gives 3, while a longer message containing it gives 1, the same as
// "Unknown".
int getLatestAdError(std::string_view error) {
  constexpr std::pair<std::string_view, int> kReasons[] = {{"Unknown", 1},        {"Offline", 2},
                                                           {"NoFill", 3},         {"InternalError", 4},
                                                           {"InvalidRequest", 5}, {"UnableToPrecached", 6}};
  for (const auto& [text, reason] : kReasons) {
    if (error == text) return reason;
  }
  return 1;
}

bool AdmobAdsManager::Reachable() {
  return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Seconds to wait before another load, doubling with each attempt up to the sixth: 1 attempt gives
// 2, 3 give 8, 6 or more give 64.
float AdmobAdsManager::BackOff(int attempts) { return std::pow(2.f, static_cast<float>(std::min(6, attempts))); }

void AdmobAdsManager::Awake() {
  // A second manager destroys its own object and leaves Instance alone. Start and OnDestroy repeat
  // the test, so the duplicate neither initialises the SDK nor resets the state of the live
  // manager.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  // At once rather than on the first frame: a scene load asked for in the same frame must not take it.
  engine::DontDestroyOnLoad(gameObject());
}

void AdmobAdsManager::Start() {
  if (Instance != this) return;
  // The ad unit ids have to be in place before Init, because the loads that follow it read them
  // from here.
  currentAdMobIDs = ADMOB_ANDROID_ID;
  Init();
}

// Clears the alive flag before the duplicate test, so actions still queued by OnMainThread are
// dropped for any manager that goes away.
void AdmobAdsManager::OnDestroy() {
  *alive_ = false;
  if (Instance != this) return;
  Instance = nullptr;
  // A manager that goes while an ad is up must not leave the game frozen.
  if (isTimeScaleChanged) engine::Time::SetTimeScale(1.f);
  isAdOpen = isTimeScaleChanged = gamePaused = isAdClosed = showAppOpenAdOnMainThread = false;
  CallAppOpenAd = nullptr;
}

// Queues an action for the main thread and runs it only if the manager is still there. The queued
// lambda holds the flag weakly: once the flag is gone or false, the action is skipped. Without an
// ads object the action is dropped at once.
void AdmobAdsManager::OnMainThread(std::function<void()> action) {
  if (!ads) return;
  ads->RunOnMainThread([alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
    if (const auto live = alive.lock(); live && *live) action();
  });
}

void AdmobAdsManager::Init() {
  // Leaves before the SDK is asked to start, so this call never leads to OnInitialized and the
  // first loads.
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  if (!ads) return;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
  AdFrequncyManager::Init();
  ads->SetRaiseAdEventsOnMainThread(true);
  // The adapter list moves into a main-thread action, so OnInitialized is skipped if the manager
  // is destroyed before that action runs.
  ads->Initialize([this](std::vector<sdk::AdapterStatus> adapters) {
    OnMainThread([this, adapters = std::move(adapters)] { OnInitialized(adapters); });
  });
}

void AdmobAdsManager::OnInitialized(const std::vector<sdk::AdapterStatus>& adapters) {
  Log::Info("KV >> Admob:init");
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
  // An adapter that is not ready is logged and gets no consent settings; it does not hold up the
  // others or the loading below.
  for (const sdk::AdapterStatus& adapter : adapters) {
    if (!adapter.ready) {
      Log::Info("KV >> Adapter: " + adapter.description + " not ready.");
      AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
    } else {
      Log::Info("KV >> Adapter: " + adapter.className + " is initialized.");
      ApplyAdapterConsent(adapter.className);
    }
  }
  // Has to be set before StartupLoading starts, since LoadBannerAd and LoadInterstitial return at
  // once while it is false.
  Constant::isAdmobInitialized = true;
  Constant::onLoadingLoadFlag = false;
  StartCoroutine("StartupLoading", StartupLoading());
}

// Picks the network by a case-sensitive search in the class name. The first match wins, and a name
// that matches none of the three changes no settings.
void AdmobAdsManager::ApplyAdapterConsent(const std::string& className) {
  Log::Info("KV >> Admob Class Name " + className);
  if (className.find("unity") != std::string::npos) {
    ads->SetAdapterConsent("UnityAds", "gdpr.consent", true);
    ads->SetAdapterConsent("UnityAds", "privacy.consent", true);
    AdmobGA_Helper::LogGAEvent("Admob:Consent:UnityAds");
  } else if (className.find("applovin") != std::string::npos) {
    ads->SetAdapterConsent("AppLovin", "hasUserConsent", true);
    AdmobGA_Helper::LogGAEvent("Admob:Consent:AppLovin");
  } else if (className.find("ironsource") != std::string::npos) {
    ads->SetAdapterConsent("IronSource", "consent", true);
    AdmobGA_Helper::LogGAEvent("Admob:Consent:IronSource");
  }
}

// Spreads the first loads out: the banner at once, the interstitial after 2 seconds, and the
// rewarded ad 4 seconds later, so 6 seconds after the start.
engine::Routine AdmobAdsManager::StartupLoading() {
  LoadBannerAd();
  co_await engine::WaitForSeconds{2.f};
  LoadInterstitial();
  co_await engine::WaitForSeconds{4.f};
  LoadRewardedVideo();
}

// Acts once a frame on flags that show calls and ad callbacks leave behind. Each one-shot flag is
// cleared before its work starts, so one raised again during that work is kept for the next frame.
void AdmobAdsManager::Update() {
  // ShowInSlot sets gamePaused when time already stood still before the ad. The scale is then left
  // alone, so closing the ad does not resume a game the player had paused.
  if (!gamePaused) {
    if (isAdOpen) {
      engine::Time::SetTimeScale(0.f);
      // Remembers that the stop was made here, so the branch below restarts time only after such a
      // stop.
      isTimeScaleChanged = true;
    } else if (isTimeScaleChanged) {
      engine::Time::SetTimeScale(1.f);
      isTimeScaleChanged = false;
    }
  }
  if (isAdClosed) {
    isAdClosed = false;
    StartCoroutine(RewardHandOff());
  }
  if (showAppOpenAdOnMainThread) {
    showAppOpenAdOnMainThread = false;
    // The call is moved out before it runs, so it runs once and may itself store a new one.
    if (std::function<void()> call = std::exchange(CallAppOpenAd, nullptr)) call();
  }
  if (canSendPaidEvent) {
    canSendPaidEvent = false;
    const std::string name(Name(adTypeEvent));
    AdmobGA_Helper::LogGAEvent("Admob:HandleAdPaidEvent:" + name);
    Log::Info("PaidAd AdTypeEvent " + name);
  }
}

// Stores the value and type before raising the flag, all on the main thread; Update then does the
// logging.
void AdmobAdsManager::PostPaid(AdTypeEvent type, sdk::AdValue value) {
  OnMainThread([this, type, value] {
    adValue = value;
    adTypeEvent = type;
    canSendPaidEvent = true;
  });
}

// Does nothing while there is no Analytics instance, so ad code can report events without checking
// first.
void AdmobAdsManager::AdEvent(sdk::AdAction action, sdk::AdType type, std::string_view placement) {
  if (Analytics* analytics = Analytics::Instance()) analytics->LogNewAdEvent(action, type, kSdkName, placement);
}

void AdmobAdsManager::FailedShowEvent(sdk::AdType type, std::string_view placement, const std::string& error) {
  if (Analytics* analytics = Analytics::Instance()) {
    analytics->LogNewAdEvent(sdk::AdAction::FailedShow, type, kSdkName, placement,
                             static_cast<sdk::AdError>(getLatestAdError(error)));
  }
}

// Makes ShowInSlot refuse further shows for one second. Both interstitial slots share the flag, so
// a show in one also holds back the other.
void AdmobAdsManager::SwitchGuardOn() {
  noAdShownCallInASecond = true;
  Invoke("ResetNoAdGuard", 1.f, [this] { noAdShownCallInASecond = false; });
}

void AdmobAdsManager::ShowFakeLoader() {
  if (engine::GameObject* loader = FakeLoader.get()) loader->SetActive(true);
}

void AdmobAdsManager::HideFakeLoader() {
  if (engine::GameObject* loader = FakeLoader.get()) loader->SetActive(false);
}

void AdmobAdsManager::LogWaitingScreen(std::string_view log) {
  if (Analytics* analytics = Analytics::Instance()) analytics->LogDesignEvent("AdSpinner:" + std::string(log));
}

// Stops only the delayed interstitial load; the name has to match the one in
// StartDelayedInterstitialLoad. Pending loads of the banner and of the loading-screen slot carry
// on.
void AdmobAdsManager::CancelLoadCalls() { StopCoroutine("LoadInterstitialWithDelay"); }

// Delayed loads, game time: the slot is loaded again unless it is ready or on its way.
engine::Routine AdmobAdsManager::DelayedLoad(float delay, bool (AdmobAdsManager::*ready)(),
                                             AdLoadingStatus AdmobAdsManager::*status,
                                             void (AdmobAdsManager::*load)()) {
  co_await engine::WaitForSeconds{delay};
  // Read after the wait, because the slot may have been requested or filled in the meantime.
  // NotLoaded, NoInventory and Closed let the load go ahead. The member pointers let one coroutine
  // serve both interstitial slots.
  const AdLoadingStatus now = this->*status;
  if (!(this->*ready)() && now != AdLoadingStatus::Loading && now != AdLoadingStatus::Loaded) {
    (this->*load)();
  } else {
    co_await engine::WaitForSeconds{0.1f};
  }
}

void AdmobAdsManager::StartDelayedInterstitialLoad(float delay) {
  StartCoroutine("LoadInterstitialWithDelay",
                 DelayedLoad(delay, &AdmobAdsManager::IsInterstitialAdReady, &AdmobAdsManager::iAdStatus,
                             &AdmobAdsManager::LoadInterstitial));
}

void AdmobAdsManager::StartDelayedOnLoadingLoad(float delay) {
  // The load function is named through the base class MediationHandler, so its member pointer has
  // to be converted to this class's type before DelayedLoad accepts it.
  StartCoroutine("LoadOnLoadingWithDelay",
                 DelayedLoad(delay, &AdmobAdsManager::IsOnLoadingAdReady, &AdmobAdsManager::onLoadingAdStatus,
                             static_cast<void (AdmobAdsManager::*)()>(&MediationHandler::LoadOnLoadingAd)));
}

// --- Interstitial ---------------------------------------------------------------------------------

bool AdmobAdsManager::IsInterstitialAdReady() {
  // A closed ad stays in the slot for about a second until ClosediAd removes it; the status test
  // keeps it from counting as ready during that time.
  return interstitial && iAdStatus != AdLoadingStatus::Closed && interstitial->CanShowAd();
}

bool AdmobAdsManager::IsOnLoadingAdReady() {
  return onLoadingInterstitial && onLoadingAdStatus != AdLoadingStatus::Closed && onLoadingInterstitial->CanShowAd();
}

bool AdmobAdsManager::AnyFallBackiADReady() { return IsInterstitialAdReady() || IsOnLoadingAdReady(); }

void AdmobAdsManager::LoadInterstitial() {
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  if (IsInterstitialAdReady() || !Constant::isAdmobInitialized || !ads || iAdStatus == AdLoadingStatus::Loading) return;
  // DestroyiAd below would take away an ad that is being shown. The closed and failedToShow
  // handlers clear this flag, and until then no new load starts.
  if (interstitialOnScreen_) return;
  // Returns before the status changes, so being offline does not leave the slot stuck in Loading.
  if (!Reachable()) return;
  DestroyiAd();
  AdmobGA_Helper::GA_Log(AdmobGAEvents::LoadInterstitialAd);
  // Set before the request goes out, so another call returns early until OnInterstitialLoaded
  // moves the slot on to Loaded or NoInventory.
  iAdStatus = AdLoadingStatus::Loading;
  AdEvent(sdk::AdAction::Request, sdk::AdType::Interstitial, "InterstitialPlacement");
  LoadSlot(sdk::AdFormat::Interstitial, currentAdMobIDs.ADMOB_INTERTITIAL_AD_ID, &AdmobAdsManager::interstitialRequest_,
           &AdmobAdsManager::OnInterstitialLoaded);
}

// Starts a load and passes its result to the slot's own handler on the main thread. Each request
// takes the slot's next number, and only the newest may answer: if request 4 is followed by
// request 5, the result of 4 is dropped because 4 no longer equals the counter.
void AdmobAdsManager::LoadSlot(sdk::AdFormat format, const std::string& adUnitId, uint64_t AdmobAdsManager::*request,
                               LoadResult onLoaded) {
  const uint64_t asked = ++(this->*request);
  ads->Load(format, adUnitId,
            [this, request, asked, onLoaded](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error) {
              OnMainThread([this, request, asked, onLoaded, ad = std::move(ad), error = std::move(error)]() mutable {
                // Compared when the queued action runs, not when the SDK answers, so a request
                // made in between still replaces this one.
                if (asked == this->*request) (this->*onLoaded)(std::move(ad), std::move(error));
              });
            });
}

void AdmobAdsManager::OnInterstitialLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error) {
  // No ad counts as a failure even without an error text, and is then recorded as "Unknown", which
  // getLatestAdError maps to 1.
  if (error || !ad) {
    latestInterstitialError = error.value_or("Unknown");
    iAdStatus = AdLoadingStatus::NoInventory;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdNoInventory);
    // Counted before the wait is worked out: the first failure after a success retries in 2
    // seconds, the second in 4. A successful load sets the count back to 0.
    ++retryiADAttempt;
    StartDelayedInterstitialLoad(BackOff(retryiADAttempt));
    Log::Info("Interstitial ad failed to load an ad with error : " + latestInterstitialError);
    return;
  }
  iAdStatus = AdLoadingStatus::Loaded;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdLoaded);
  AdEvent(sdk::AdAction::Loaded, sdk::AdType::Interstitial, "InterstitialPlacement");
  retryiADAttempt = 0;
  // The slot takes the ad before its handlers are set, because they act only for the ad the slot
  // holds.
  interstitial = std::move(ad);
  RegisterInterstitialEvents(interstitial);
}

void AdmobAdsManager::RegisterInterstitialEvents(const std::shared_ptr<sdk::FullScreenAd>& ad) {
  // Used only for comparing addresses. Capturing the shared pointer instead would let the ad's own
  // handlers keep it alive. Click, open, close and failure are ignored once the slot is empty or
  // holds another ad.
  const sdk::FullScreenAd* self = ad.get();
  auto current = [this, self] { return interstitial.get() == self; };
  sdk::FullScreenAdEvents events;
  events.paid = [this](sdk::AdValue value) { PostPaid(AdTypeEvent::iAD, value); };
  events.impression = [] { Log::Info("Interstitial ad recorded an impression."); };
  events.clicked = [this, current] {
    if (!current()) return;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdClicked);
    AdEvent(sdk::AdAction::Clicked, sdk::AdType::Interstitial, "InterstitialPlacement");
  };
  events.opened = [this, current] {
    if (!current()) return;
    Constant::canBlockAppOpenAd = true;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdDisplayed);
    AdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial, "InterstitialPlacement");
    // Despite the flag's name, this happens on opening: if the show came with a delegate, the next
    // Update starts RewardHandOff while the ad may still be up.
    if (NotifyRewardFallback) isAdClosed = true;
  };
  events.closed = [this, current] {
    if (!current()) return;
    // The flag stays set for 2 more seconds after the ad has closed rather than dropping with it.
    Invoke("LiftAppOpenBlock", 2.f, [] { Constant::canBlockAppOpenAd = false; });
    AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdClosed);
    interstitialOnScreen_ = false;
    iAdStatus = AdLoadingStatus::Closed;
    // Lets the next Update restart game time if it was Update that stopped it.
    isAdOpen = false;
    // The clean-up is for this ad: one loaded in the meantime stays.
    Invoke("ClosediAd", 1.f, [this, current] {
      if (current()) ClosediAd();
    });
    AdFrequncyManager::OnAdClosed();
  };
  events.failedToShow = [this, current](const std::string& /*error*/) {
    if (!current()) return;
    Invoke("LiftAppOpenBlock", 2.f, [] { Constant::canBlockAppOpenAd = false; });
    interstitialOnScreen_ = false;
    iAdStatus = AdLoadingStatus::Closed;
    isAdOpen = false;
    // The state set above is what lets this load through: Closed makes the slot not ready, and
    // with interstitialOnScreen_ cleared LoadInterstitial goes on to replace the failed ad.
    StartDelayedInterstitialLoad(5.f);
  };
  ad->SetEvents(std::move(events));
}

// Bundles what ShowInSlot and ReportNoInventory need, so both interstitial slots share one show
// path. The entries are positional and have to keep this order.
AdmobAdsManager::InterstitialSlot AdmobAdsManager::InterstitialSlotOf() {
  return {interstitial,
          iAdStatus,
          latestInterstitialError,
          AdmobGAEvents::ShowInterstitialAd,
          AdmobGAEvents::InterstitialAdWillDisplay,
          "InterstitialPlacement",
          &AdmobAdsManager::IsInterstitialAdReady,
          &AdmobAdsManager::StartDelayedInterstitialLoad,
          &interstitialOnScreen_};
}

// The same bundle for the loading-screen slot. It has no on-screen flag, so the last entry is null
// and ShowInSlot tests it before writing.
AdmobAdsManager::InterstitialSlot AdmobAdsManager::OnLoadingSlotOf() {
  return {onLoadingInterstitial,
          onLoadingAdStatus,
          latestOnLoadingError,
          AdmobGAEvents::ShowOnLoadingAd,
          AdmobGAEvents::OnLoadingAdWillDisplay,
          "OnLoadingAdPlacement",
          &AdmobAdsManager::IsOnLoadingAdReady,
          &AdmobAdsManager::StartDelayedOnLoadingLoad,
          nullptr};
}

void AdmobAdsManager::ShowInSlot(const InterstitialSlot& slot, Callback _delegate) {
  NotifyRewardFallback = std::move(_delegate);
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  if (noAdShownCallInASecond) {
    Log::Info(kGuardRefusal);
    return;
  }
  AdmobGA_Helper::GA_Log(slot.showEvent);
  // A slot that is still loading returns without a failed-show event; only one that is neither
  // loading nor ready reaches the report at the end.
  if (!Constant::isAdmobInitialized || slot.status == AdLoadingStatus::Loading) return;
  if ((this->*slot.ready)()) {
    SwitchGuardOn();
    AdmobGA_Helper::GA_Log(slot.willDisplayEvent);
    Constant::canBlockAppOpenAd = true;
    // Has to be read before Update freezes time for this ad, or that freeze would be taken for a
    // pause by the game.
    gamePaused = engine::Time::timeScale() == 0.f;
    isAdOpen = true;
    // Raised before Show, so a LoadInterstitial call from here on leaves the ad in place.
    if (slot.onScreen) *slot.onScreen = true;
    slot.ad->Show();
    return;
  }
  // The reason sent is the slot's last load error, turned into a number by getLatestAdError.
  FailedShowEvent(sdk::AdType::Interstitial, slot.placement, slot.latestError);
  isAdOpen = false;
}

void AdmobAdsManager::ReportNoInventory(const InterstitialSlot& slot) {
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  AdmobGA_Helper::GA_Log(slot.showEvent);
  // Only an empty slot is reported and given a new load in 5 seconds. A slot that still holds an
  // ad, even a spent one, just logs the show event.
  if (!slot.ad) {
    (this->*slot.startDelayedLoad)(5.f);
    FailedShowEvent(sdk::AdType::Interstitial, slot.placement, slot.latestError);
  }
}

void AdmobAdsManager::ShowInterstitial(Callback _delegate) { ShowInSlot(InterstitialSlotOf(), std::move(_delegate)); }

void AdmobAdsManager::InterstitialNoInventoryReport() { ReportNoInventory(InterstitialSlotOf()); }

// Tries the interstitial first. If it is not ready, the slot is reported, which schedules a reload
// when it is empty, and the delegate goes on to the loading-screen slot.
void AdmobAdsManager::ShowiADFallback(Callback _delegate) {
  if (IsInterstitialAdReady()) {
    ShowInterstitial(std::move(_delegate));
    return;
  }
  InterstitialNoInventoryReport();
  AdmobGA_Helper::LogGAEvent("Admob:iAd:ShowFallback");
  ShowOnLoadingAd(std::move(_delegate));
}

void AdmobAdsManager::ShowInterstitialWithDelay() {
  // The manager is passed as a parameter, not captured. Parameters are copied into the coroutine's
  // frame, while captures would live in the lambda object, a temporary that is gone by the time
  // the coroutine resumes after its wait.
  StartCoroutine([](AdmobAdsManager* self) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime{1.5f};
    self->ShowInterstitial(nullptr);
    engine::Time::SetTimeScale(1.f);
  }(this));
}

void AdmobAdsManager::ClosediAd() { DestroyiAd(); }

// Emptying the slot also makes the handlers of the old ad ignore late click, open and close
// events, since they no longer find their ad in it.
void AdmobAdsManager::DestroyiAd() {
  if (!interstitial) return;
  Log::Info("Destroying interstitial ad.");
  interstitial->Destroy();
  interstitial.reset();
}

// --- Loading-screen interstitial: never filled in this game, so every show takes the no-ad path ----

void AdmobAdsManager::ShowOnLoadingAd(Callback _delegate) { ShowInSlot(OnLoadingSlotOf(), std::move(_delegate)); }

void AdmobAdsManager::OnLoadingNoInventoryReport() { ReportNoInventory(OnLoadingSlotOf()); }

// The mirror of ShowiADFallback: the loading-screen slot comes first and the interstitial gets the
// delegate if that slot is not ready.
void AdmobAdsManager::ShowiADLoadingFallback(Callback _delegate) {
  if (IsOnLoadingAdReady()) {
    ShowOnLoadingAd(std::move(_delegate));
    return;
  }
  OnLoadingNoInventoryReport();
  AdmobGA_Helper::LogGAEvent("Admob:OnLoadingAd:ShowFallback");
  ShowInterstitial(std::move(_delegate));
}

void AdmobAdsManager::ShowOnLoadingAdWhenAvailable() {
  Log::Info("ShowOnLoadingAdWhenAvailable");
  StartCoroutine(ShowOnLoadingAdWhenAvailableRoutine(4.f));
}

engine::Routine AdmobAdsManager::ShowOnLoadingAdWhenAvailableRoutine(float limit) {
  // With a limit of 4 the counter takes the values 1, 1.5, 2, 2.5, 3 and 3.5, so there are six
  // checks over about 3 seconds.
  for (float counter = 1.f; counter < limit; counter += 0.5f) {
    co_await engine::WaitForSecondsRealtime{0.5f};
    // The first ready ad seen in the loading scene ends the polling, whether it is shown or held
    // back by the cooldown.
    if (IsOnLoadingAdReady() && engine::SceneManager::GetActiveScene().name() == "LoadingScene") {
      if (AdFrequncyManager::CanShowAd()) {
        ShowOnLoadingAd(nullptr);
      } else {
        AdmobGA_Helper::LogGAEvent("Admob:OnLoadingAd:ShowCallSkipLoading");
      }
      co_await engine::WaitForSecondsRealtime{1.f};
      co_return;
    }
  }
  co_await engine::WaitForSecondsRealtime{1.f};
}

void AdmobAdsManager::ClosediLoadedAd() {
  DestroyiLoadedAd();
  StartDelayedOnLoadingLoad(5.f);
}

void AdmobAdsManager::DestroyiLoadedAd() {
  if (!onLoadingInterstitial) return;
  onLoadingInterstitial->Destroy();
  onLoadingInterstitial.reset();
}


// --- Banner ---------------------------------------------------------------------------------------

void AdmobAdsManager::LoadBannerAd() {
  if (!Constant::isAdmobInitialized || !ads || bannerStatus == AdLoadingStatus::Loading) return;
  // The view and its handlers are made once and reused by later loads. This comes before the
  // network test, so ShowBannerAd and HideBannerAd have a view to work on even after an offline
  // attempt.
  if (!bannerView) {
    Log::Info("Creating banner view");
    DestroyBannerView();
    bannerView = ads->CreateBannerView(currentAdMobIDs.ADMOB_BANNER_AD_ID);
    RegisterBannerEvents();
  }
  if (!Reachable()) return;
  Log::Info("Loading banner ad.");
  bannerView->LoadAd();
  AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdRequest);
  bannerStatus = AdLoadingStatus::Loading;
}

// The loaded, loadFailed and closed handlers drive bannerStatus and the retry count, which decide
// when the next load happens. The others only log.
void AdmobAdsManager::RegisterBannerEvents() {
  sdk::BannerEvents events;
  events.loaded = [this](const std::string& response) {
    bannerStatus = AdLoadingStatus::Loaded;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdLoaded);
    Log::Info("Banner view loaded an ad with response : " + response);
    bannerRetryAttempt = 0;
  };
  events.loadFailed = [this](const std::string& /*error*/) {
    bannerStatus = AdLoadingStatus::NotLoaded;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdNoInventory);
    ++bannerRetryAttempt;
    // Waits 2 seconds longer than the interstitial does: 2 + 2 = 4 after the first failure, 4 + 2
    // = 6 after the second, and at most 64 + 2 = 66.
    StartDelayedBannerLoad(BackOff(bannerRetryAttempt) + 2.f);
  };
  events.closed = [this] {
    bannerStatus = AdLoadingStatus::Closed;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdClosed);
    // A close counts as an attempt too, so the wait keeps growing until a load succeeds and resets
    // the count.
    ++bannerRetryAttempt;
    StartDelayedBannerLoad(BackOff(bannerRetryAttempt) + 2.f);
    Log::Info("Banner view full screen content closed.");
  };
  events.opened = [] {
    Log::Info("Banner view full screen content opened.");
    AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdDisplayed);
  };
  events.clicked = [] {
    Log::Info("Banner view was clicked.");
    AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdClicked);
  };
  events.impression = [] { Log::Info("Banner view recorded an impression."); };
  events.paid = [](sdk::AdValue value) {
    Log::Info("Banner view paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
  };
  bannerView->SetEvents(std::move(events));
}

engine::Routine AdmobAdsManager::DelayedBannerLoad(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Checked after the wait, so a load that began or finished in the meantime is not repeated.
  if (bannerStatus != AdLoadingStatus::Loading && bannerStatus != AdLoadingStatus::Loaded) {
    LoadBannerAd();
  } else {
    co_await engine::WaitForSeconds{0.1f};
  }
}

void AdmobAdsManager::StartDelayedBannerLoad(float delay) {
  StartCoroutine("LoadBannerWithDelay", DelayedBannerLoad(delay));
}

void AdmobAdsManager::ShowBannerAd() {
  // Before LoadBannerAd has made a view there is nothing to show, and no show event is logged
  // either.
  if (!bannerView) return;
  bannerView->Show();
  AdmobGA_Helper::GA_Log(AdmobGAEvents::BannerAdShow);
}

void AdmobAdsManager::HideBannerAd() {
  if (bannerView) bannerView->Hide();
}

void AdmobAdsManager::DestroyBannerView() {
  if (!bannerView) return;
  Log::Info("Destroying banner view.");
  bannerView->Destroy();
  // With the pointer empty, the next LoadBannerAd that passes its first checks builds a new view
  // and registers the handlers again.
  bannerView.reset();
}

}  // namespace game
