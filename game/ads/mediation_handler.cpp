/*
 * Holds the timed routines shared by the ad back ends, built on the virtual load, show and ready
 * calls that a back end overrides. One refills empty slots after a show, the other waits for a
 * loading scene before showing an interstitial.
 */
#include "game/ads/mediation_handler.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/save/constant.h"

namespace game {
namespace {

bool InLoadingScene() {
  const std::string& name = engine::SceneManager::GetActiveScene().name();
  return name == "LoadingScene" || name == "Menu" || name == "LoadingSceneFake";
}

}  // namespace

void MediationHandler::LoadAdsOnStartClose() { StartCoroutine("LoadAdsOnStartClose", LoadAdsOnStartCloseRoutine()); }

engine::Routine MediationHandler::LoadAdsOnStartCloseRoutine() {
  co_await engine::WaitForSecondsRealtime{2.f};
  if (!IsRewardedAdReady()) {
    LoadRewardedVideo();
    // Gives the rewarded request a head start, so the two loads do not compete.
    co_await engine::WaitForSecondsRealtime{6.f};
  }
  co_await engine::WaitForSecondsRealtime{1.f};
  if (!IsInterstitialAdReady()) LoadInterstitial();
}

void MediationHandler::ShowAdOnLoadingWhenAvailable() {
  if (!Constant::canShowGARemoteLoadingAd) {
    engine::EngineLog::Info("Ads blocked from GA remote");
    return;
  }
  ShowOnLoadingAdWhenAvailable();
}

void MediationHandler::ShowOptimizediAD(float delay, const std::string& /*skipMenuName*/) {
  StartCoroutine(ShowOptimizediADRoutine(delay));
}

// With `delay` 2 the scene is looked at four times, 0.5, 1, 1.5 and 2 s after the call, and the
// first match ends the search. A delay of 0 never looks.
engine::Routine MediationHandler::ShowOptimizediADRoutine(float delay) {
  co_await engine::WaitForSecondsRealtime{0.5f};
  for (float elapsed = 0.f; elapsed < delay; elapsed += 0.5f) {
    if (InLoadingScene()) {
      ShowAd();
      co_await engine::WaitForSecondsRealtime{1.f};
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{0.5f};
  }
  co_await engine::WaitForSecondsRealtime{1.f};
}

}  // namespace game
