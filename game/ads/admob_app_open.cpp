// The app-open slot. No path of this game requests or shows an app-open ad; the request and its
// notifications stand ready with the app-open block and the cooldown they answer to.
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/admob_ads_manager.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/save/constant.h"

namespace game {
namespace {

using Log = engine::EngineLog;
constexpr const char* kRegionBlocked = "ChinaGEO No-NewDesignEvent";
constexpr const char* kAppOpenPlacement = "AppOpenAdPlacement";
constexpr const char* kShowOnLaunchKey = "ShowAppOpenAd";

}  // namespace

// Starts a load only when no ad is in flight or already held: the NotLoaded, NoInventory and
// Closed states pass the status test, while Loading and Loaded return early.
void AdmobAdsManager::RequestAppOpenAd() {
  if (Constant::ifUserGeoIsCN) {
    Log::Info(kRegionBlocked);
    return;
  }
  // One message stands for three cases: the remote switch is off, the ads SDK is not initialized,
  // or no network was set on the manager.
  if (!Constant::canShowGARemoteAppOpenAd || !Constant::isAdmobInitialized || !ads) {
    Log::Info("Ads blocked from GA remote");
    return;
  }
  if (appOpenAdStatus == AdLoadingStatus::Loading || appOpenAdStatus == AdLoadingStatus::Loaded) {
    Log::Info("ad already loaded");
    return;
  }
  if (!Reachable()) return;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::LoadAppOpenAd);
  AdEvent(sdk::AdAction::Request, sdk::AdType::OfferWall, kAppOpenPlacement);
  // Set before LoadSlot, so whatever status the result handler writes comes later and cannot be
  // overwritten by Loading.
  appOpenAdStatus = AdLoadingStatus::Loading;
  LoadSlot(sdk::AdFormat::AppOpen, currentAdMobIDs.APP_OPEN_AD_ID, &AdmobAdsManager::appOpenRequest_,
           &AdmobAdsManager::OnAppOpenAdLoaded);
}

// A null ad counts as a failure even without an error text, which is why the log falls back to
// "Unknown".
void AdmobAdsManager::OnAppOpenAdLoaded(std::shared_ptr<sdk::FullScreenAd> ad, std::optional<std::string> error) {
  if (error || !ad) {
    appOpenAdStatus = AdLoadingStatus::NoInventory;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::AppOpenAdNoInventory);
    // Raised before BackOff reads it, so the first failure after a success passes 1 and the second
    // passes 2.
    ++appOpenRetryAttempt;
    // The retry goes through the load, which does nothing in this game.
    Invoke("LoadAppOpenAd", BackOff(appOpenRetryAttempt), [this] { LoadAppOpenAd(); });
    Log::Info("App open ad failed to load an ad with error : " + error.value_or("Unknown"));
    return;
  }
  appOpenAdStatus = AdLoadingStatus::Loaded;
  _expireTime = std::chrono::system_clock::now() + TIMEOUT;
  appOpenRetryAttempt = 0;
  AdmobGA_Helper::GA_Log(AdmobGAEvents::AppOpenAdLoaded);
  AdEvent(sdk::AdAction::Loaded, sdk::AdType::OfferWall, kAppOpenPlacement);
  // Replacing the pointer alone would drop the old ad without its Destroy() call. The events are
  // then registered through the member, because `ad` is empty after the move.
  DestroyAppOpenAd();
  appOpenAd = std::move(ad);
  RegisterAppOpenEvents(appOpenAd);
}

void AdmobAdsManager::RegisterAppOpenEvents(const std::shared_ptr<sdk::FullScreenAd>& ad) {
  // A bare address, kept for comparison alone; a shared_ptr captured in the ad's own callbacks
  // could keep the ad alive. Once the slot is emptied or refilled, late open, close and failure
  // notices change nothing.
  const sdk::FullScreenAd* self = ad.get();
  auto current = [this, self] { return appOpenAd.get() == self; };
  sdk::FullScreenAdEvents events;
  // Not filtered by current(), so a payment for an ad that has since been replaced still reaches
  // PostPaid.
  events.paid = [this](sdk::AdValue value) { PostPaid(AdTypeEvent::AppOpenAd, value); };
  events.opened = [this, current] {
    if (!current()) return;
    isShowingAd = true;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::AppOpenAdDisplayed);
    AdEvent(sdk::AdAction::Show, sdk::AdType::OfferWall, kAppOpenPlacement);
  };
  events.closed = [this, current] {
    if (!current()) return;
    Constant::canBlockAppOpenAd = false;
    isShowingAd = false;
    appOpenAdStatus = AdLoadingStatus::Closed;
    isAdOpen = false;
    AdmobGA_Helper::GA_Log(AdmobGAEvents::AppOpenAdClosed);
    AdFrequncyManager::OnAdClosed();
    AdFrequncyManager::OnAdClosedAppOpen();
    ClosedAppOpenAd();
  };
  // Unlike a close, this leaves the ad object in the slot. The Closed status lets the next request
  // through, and the next successful load destroys the object.
  events.failedToShow = [this, current](const std::string& error) {
    if (!current()) return;
    Constant::canBlockAppOpenAd = false;
    isShowingAd = false;
    appOpenAdStatus = AdLoadingStatus::Closed;
    isAdOpen = false;
    Log::Info("App open ad failed to open full screen content with error : " + error);
  };
  ad->SetEvents(std::move(events));
}

void AdmobAdsManager::ClosedAppOpenAd() { DestroyAppOpenAd(); }

void AdmobAdsManager::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

void AdmobAdsManager::ShowAppOpenAdOnLaunch() {
  if (engine::PlayerPrefs::GetInt(kShowOnLaunchKey) != 1) engine::PlayerPrefs::SetInt(kShowOnLaunchKey, 1);
}

// appOpenAdShown works as a latch: once it is set, further calls leave the time scale alone,
// whatever it is by then.
void AdmobAdsManager::ShowOnLaunchAd() {
  if (appOpenAdShown) return;
  appOpenAdShown = true;
  engine::Time::SetTimeScale(1.f);
}

}  // namespace game
