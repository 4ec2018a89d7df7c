/*
 * Drives the consent service through a chain of callbacks: status update, form load, form shown,
 * form dismissed. Each callback is posted to the main thread, and the outcome is only stored there
 * with a flag. Update then hands it out, to the registered listeners for a consent request or to
 * the single `consentUpdatedCallback` for a withdrawal. Awake must have run before a request,
 * since it supplies the queue.
 */
#include "game/ads/ump_consent_manager.h"

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace game {
namespace {

using Log = engine::EngineLog;
using sdk::ConsentStatus;

}  // namespace

// Ids count up from 1 and are not reused, so 0 can stand for "not registered", as CCPAHandler
// does.
int UMPConsentManager::AddConsentCallback(ConsentCallback callback) {
  consentCallbacks_.emplace_back(nextCallbackId_, std::move(callback));
  return nextCallbackId_++;
}

void UMPConsentManager::RemoveConsentCallback(int id) {
  std::erase_if(consentCallbacks_, [id](const auto& entry) { return entry.first == id; });
}

void UMPConsentManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  mainThread_ = &engine::Engine::Get().mainThread();
}

void UMPConsentManager::OnDestroy() {
  *alive_ = false;
  if (Instance == this) Instance = nullptr;
}

// Wraps a callback so that it can be called from any thread. The arguments are copied, because the
// service's references may be gone by the time the queue runs. Whether the wrapper still lives is
// checked at that later moment, not when the callback arrives.
template <class F>
auto UMPConsentManager::OnMainThread(F action) {
  return [queue = mainThread_, alive = std::weak_ptr<bool>(alive_), action = std::move(action)](auto&&... args) {
    queue->Post([alive, action, args...]() mutable {
      if (const auto live = alive.lock(); live && *live) action(args...);
    });
  };
}

int UMPConsentManager::StatusNumber() const { return consent ? static_cast<int>(consent->status()) : 0; }

void UMPConsentManager::GetConsent() {
  Log::Info("KV >> GetConsent");
  if (!consent) return;
  sdk::ConsentRequest request{.tagForUnderAgeOfConsent = false, .testDeviceHashedIds = testDeviceHashedIds};
  consent->Update(request,
                  OnMainThread([this](const std::optional<std::string>& error) { OnConsentInfoUpdated(error); }));
}

void UMPConsentManager::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  if (error) {
    Log::Info("KV >> OnConsentInfoUpdated, error: " + *error);
    Deliver(0);
    return;
  }
  const ConsentStatus status = consent->status();
  Log::Info("KV >> OnConsentInfoUpdated, status: " + std::string(sdk::Name(status)));
  // These two statuses leave the question open, so a form is needed; without one the outcome is 0.
  if (status == ConsentStatus::Unknown || status == ConsentStatus::Required) {
    if (consent->isConsentFormAvailable()) {
      LoadConsentForm();
      return;
    }
    Deliver(0);
    return;
  }
  // Permission to request ads outranks the status: with it the listeners get 3, otherwise the
  // status number.
  Deliver(consent->canRequestAds() ? 3 : static_cast<int>(status));
}

// Only one outcome is held, so a second one before the next Update replaces the first.
void UMPConsentManager::Deliver(int outcome) {
  _consentValue = outcome;
  canInvokeCallback = true;
}

void UMPConsentManager::LoadConsentForm() {
  Log::Info("KV >> LoadConsentForm");
  consent->LoadForm(OnMainThread([this](const std::shared_ptr<sdk::ConsentForm>& form,
                                        const std::optional<std::string>& error) { OnLoadFormCallback(form, error); }));
}

void UMPConsentManager::OnLoadFormCallback(std::shared_ptr<sdk::ConsentForm> form,
                                           const std::optional<std::string>& error) {
  Log::Info("KV >> OnLoadFormCallback");
  if (error || !form) {
    Deliver(0);
    return;
  }
  _consentForm = std::move(form);
  // The status decides the form: Required shows the consent form just loaded, Obtained opens the
  // privacy options so an earlier choice can be changed, and any other status is delivered without
  // a form.
  switch (consent->status()) {
    case ConsentStatus::Required:
      _consentForm->Show(OnMainThread([this](const std::optional<sdk::FormError>& e) { OnFormDismissed(e); }));
      break;
    case ConsentStatus::Obtained:
      consent->ShowPrivacyOptionsForm(
          OnMainThread([this](const std::optional<sdk::FormError>& e) { OnPrivacyFormDismissed(e); }));
      break;
    default: Deliver(StatusNumber()); break;
  }
}

void UMPConsentManager::OnFormDismissed(const std::optional<sdk::FormError>& error) {
  Log::Info("KV >> OnFormDismissed");
  if (error) {
    Log::Info("KV >> OnFormDismissed errorCode : " + std::to_string(error->code) + ", message : " + error->message);
    Deliver(0);
    return;
  }
  Deliver(StatusNumber());
}

// Raises the withdrawal flag instead of calling Deliver, so the result goes to
// `consentUpdatedCallback` and not to the listeners.
void UMPConsentManager::OnPrivacyFormDismissed(const std::optional<sdk::FormError>& error) {
  Log::Info("KV >> OnPrivacyFormDismissed");
  if (error) return;
  _consentValue = StatusNumber();
  canInvokeWithdrawCallback = true;
}

// Each flag is lowered before its callbacks run, so an outcome is told once. The value -1 means
// there is nothing to tell.
void UMPConsentManager::Update() {
  if (canInvokeCallback) {
    canInvokeCallback = false;
    if (_consentValue != -1) {
      // A listener may remove itself while it is told.
      const auto listeners = consentCallbacks_;
      for (const auto& [id, callback] : listeners) callback(_consentValue);
    }
    _consentValue = -1;
  }
  if (canInvokeWithdrawCallback) {
    canInvokeWithdrawCallback = false;
    if (_consentValue != -1) {
      // The withdrawal callback serves one answer; taking it out first lets it register a
      // successor while it runs.
      if (ConsentCallback callback = std::exchange(consentUpdatedCallback, nullptr)) callback(_consentValue);
    }
    _consentValue = -1;
  }
}

void UMPConsentManager::WihtdrawConsent(ConsentCallback _consentUpdatedCallback) {
  const ConsentStatus status = consent ? consent->status() : ConsentStatus::Unknown;
  Log::Info("KV >> WihtdrawConsent, status : " + std::string(sdk::Name(status)));
  // A missing service reads as Unknown and ends here too, so `consent` is not null below. The
  // callback runs at once, inside this call, with the stored value, which is -1 when no outcome is
  // pending.
  if (status != ConsentStatus::Obtained) {
    Log::Info("KV >> consent not provided, no need to revoke.");
    if (_consentUpdatedCallback) _consentUpdatedCallback(_consentValue);
    return;
  }
  consentUpdatedCallback = std::move(_consentUpdatedCallback);
  consent->LoadAndShowConsentFormIfRequired(
      OnMainThread([this](const std::optional<sdk::FormError>& e) { OnWithdrawFormDismissed(e); }));
}

void UMPConsentManager::OnWithdrawFormDismissed(const std::optional<sdk::FormError>& error) {
  Log::Info("KV >> OnWithdrawFormDismissed");
  if (error) return;
  if (consent->isConsentFormAvailable()) {
    LoadConsentForm();
  } else {
    consent->ShowPrivacyOptionsForm(
        OnMainThread([this](const std::optional<sdk::FormError>& e) { OnPrivacyFormDismissed(e); }));
  }
}

void UMPConsentManager::WihtdrawConsent() {
  if (consent) consent->Reset();
}

}  // namespace game
