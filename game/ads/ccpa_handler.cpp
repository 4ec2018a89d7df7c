/*
 * Runs the consent step of the first scene and then uncovers the splash elements. One second after
 * Start, a stored marker of 1 leads straight to the splash; otherwise UMPConsentManager is asked,
 * and its answer comes back through ConsentCallback, which stores the marker and takes the same
 * path. The listener is registered only while the component is enabled.
 */
#include "game/ads/ccpa_handler.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/ads/ump_consent_manager.h"

namespace game {
namespace {

constexpr const char* kMarker = "CCPA";
// The splash elements come in two waves: a pause follows the eleventh.
constexpr size_t kPauseAfter = 10;

void InstantiateTemplate(const char* path) {
  if (const auto recipe = engine::Resources::Load(path)) engine::Instantiate(*recipe);
}

}  // namespace

void CCPAHandler::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void CCPAHandler::OnEnable() {
  listener_ = UMPConsentManager::AddConsentCallback([this](int index) { ConsentCallback(index); });
}

void CCPAHandler::OnDisable() {
  UMPConsentManager::RemoveConsentCallback(listener_);
  listener_ = 0;
}

void CCPAHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CCPAHandler::Start() {
  // A duplicate rejected in Awake must not start a second consent flow before it is gone.
  if (Instance == this) StartCoroutine(FirstFrame());
}

bool CCPAHandler::CheckCCPAStatus() { return engine::PlayerPrefs::GetInt(kMarker, 0) == 1; }

void CCPAHandler::SetCCPAStatus(int val) { engine::PlayerPrefs::SetInt(kMarker, val); }

engine::Routine CCPAHandler::FirstFrame() {
  co_await engine::WaitForSecondsRealtime{1.f};
  if (CheckCCPAStatus()) {
    StartCoroutine("InitWithDelay", InitWithDelay());
  } else if (UMPConsentManager* consent = UMPConsentManager::Instance) {
    consent->GetConsent();
  }
}

// The index plays no part: the marker records that the flow ended, not what was chosen.
void CCPAHandler::ConsentCallback(int /*consentIndex*/) {
  SetCCPAStatus(1);
  StartCoroutine("InitWithDelay", InitWithDelay());
}

// Reads the marker again after the wait; coming from ConsentCallback it is already 1, so the
// splash follows.
engine::Routine CCPAHandler::InitWithDelay() {
  co_await engine::WaitForSeconds{0.1f};
  if (CheckCCPAStatus()) {
    ShowSplashItems();
  } else {
    ShowCCPAPopup();
  }
}

void CCPAHandler::ShowSplashItems() { StartCoroutine(ShowSplashItemsWithDelay()); }

engine::Routine CCPAHandler::ShowSplashItemsWithDelay() {
  co_await engine::WaitForSeconds{0.001f};
  for (size_t i = 0; i < splashItems.size(); ++i) {
    co_await engine::WaitForSecondsRealtime{0.02f};
    if (engine::GameObject* item = splashItems[i].get()) {
      item->SetActive(true);
    } else {
      engine::EngineLog::Info("Error on Show Splash item");
    }
    if (i == kPauseAfter) co_await engine::WaitForSecondsRealtime{1.f};
  }
  // Each element is revealed once; a later call finds an empty list.
  splashItems.clear();
}

void CCPAHandler::ShowCCPAPopup() { InstantiateTemplate("CCPA_Popup"); }

void CCPAHandler::ShowConsentWithdrawPopup() { InstantiateTemplate("ConsentWithdraw_Popup"); }

}  // namespace game
