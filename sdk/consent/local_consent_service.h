#pragma once
// The consent service of this machine, answering as the configuration says, after its answer time, from
// its worker thread. Windowed, the form on screen waits for the viewer's answer (Answer below); headless
// the configured answer comes on its own.
#include <mutex>
#include <optional>

#include "sdk/ads/ads_config.h"
#include "sdk/consent/consent_sdk.h"
#include "sdk/service_timeline.h"

namespace sdk {

class LocalConsentService : public ConsentSdk {
 public:
  LocalConsentService(ConsentConfig config, engine::MainThreadQueue& mainThread);

  void Update(const ConsentRequest& request, std::function<void(std::optional<std::string> error)> done) override;
  ConsentStatus status() const override;
  bool canRequestAds() const override;
  bool isConsentFormAvailable() const override;
  void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string> error)> done) override;
  void LoadAndShowConsentFormIfRequired(FormDismissed dismissed) override;
  void ShowPrivacyOptionsForm(FormDismissed dismissed) override;
  void Reset() override;

  // Which form is on screen, for the window to draw.
  enum class FormOnScreen { None, Consent, PrivacyOptions };
  FormOnScreen formOnScreen() const;

 private:
  class Form;
  void ShowForm(FormOnScreen kind, FormDismissed dismissed);

  ConsentConfig config_;
  ServiceTimeline timeline_;
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  FormOnScreen onScreen_ = FormOnScreen::None;
};

}  // namespace sdk
