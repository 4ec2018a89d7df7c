#pragma once
// The wrapper of the consent service (sdk/consent): asks for the consent status, shows the consent form
// or the privacy-options form when needed, and delivers the outcome on the next frame on the main
// thread. Scene-spanning; a later copy destroys itself.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/consent/consent_sdk.h"

namespace engine {
class MainThreadQueue;
}

namespace game {

class UMPConsentManager : public engine::Component {
 public:
  // Receives a consent status number, or the outcome codes of the flow (0 for an error, 3 when ads may
  // be requested).
  using ConsentCallback = std::function<void(int)>;

  inline static UMPConsentManager* Instance = nullptr;
  // Listeners of the outcome of a consent request, by the id AddConsentCallback gave.
  static int AddConsentCallback(ConsentCallback callback);
  static void RemoveConsentCallback(int id);
  inline static ConsentCallback consentUpdatedCallback;

  // The service this wrapper asks; set before the first request.
  sdk::ConsentSdk* consent = nullptr;
  // The hashed test-device identifiers sent with each request (settings).
  std::vector<std::string> testDeviceHashedIds;

  std::shared_ptr<sdk::ConsentForm> _consentForm;
  int _consentValue = -1;
  bool canInvokeCallback = false;
  bool canInvokeWithdrawCallback = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void GetConsent();
  void WihtdrawConsent(ConsentCallback _consentUpdatedCallback);
  void WihtdrawConsent();

 private:
  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void LoadConsentForm();
  void OnLoadFormCallback(std::shared_ptr<sdk::ConsentForm> form, const std::optional<std::string>& error);
  void OnFormDismissed(const std::optional<sdk::FormError>& error);
  void OnPrivacyFormDismissed(const std::optional<sdk::FormError>& error);
  void OnWithdrawFormDismissed(const std::optional<sdk::FormError>& error);
  void Deliver(int outcome);
  int StatusNumber() const;
  // Runs `action` on the main thread while this wrapper lives.
  template <class F>
  auto OnMainThread(F action);

  engine::MainThreadQueue* mainThread_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  inline static std::vector<std::pair<int, ConsentCallback>> consentCallbacks_;
  inline static int nextCallbackId_ = 1;
};

}  // namespace game
