#pragma once
// The consent service of this machine, answering as the configuration says, after its answer time, from
// its worker thread. A form on screen takes the viewer's answer (Answer below): in the window it waits
// for one; headless, when nobody answers within the answer time, the configured answer comes on its own.
#include <cstdint>
#include <mutex>
#include <optional>

#include "sdk/ads/ads_config.h"
#include "sdk/consent/consent_sdk.h"
#include "sdk/service_timeline.h"

namespace sdk {

class LocalConsentService : public ConsentSdk {
 public:
  // Whether a form left unanswered completes on its own after the answer time.
  enum class Unanswered { CompleteOnClock, Wait };

  LocalConsentService(ConsentConfig config, engine::MainThreadQueue& mainThread,
                      Unanswered unanswered = Unanswered::CompleteOnClock);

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

  // The viewer's answers. Consenting leaves the status Obtained; declining leaves consent Required, so the
  // question is asked again; closing the privacy options keeps the status as it was (the consent form
  // has no close). The answer time-out of an unanswered form does what `config.answer` says on the
  // consent form and keeps the status on the privacy options.
  enum class FormAnswer { Consent, DoNotConsent, Close };
  // Main thread. False, changing nothing, when no form is on screen or the form has no such answer.
  bool Answer(FormAnswer answer);

 private:
  class Form;
  void ShowForm(FormOnScreen kind, FormDismissed dismissed);
  // With the lock held: the form leaves the screen, the status becomes `answer` when one is given, and
  // the form's dismissal is handed back for the caller to send.
  FormDismissed TakeOffScreen(std::optional<ConsentStatus> answer);
  // With the lock held: the new status, kept for the next launch.
  void SetStatus(ConsentStatus status);

  ConsentConfig config_;
  Unanswered unanswered_;
  ServiceTimeline timeline_;
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool updated_ = false;
  FormOnScreen onScreen_ = FormOnScreen::None;
  uint64_t shownForm_ = 0;  // counts the forms shown; the one on screen is the last
  FormDismissed dismissed_;
};

}  // namespace sdk
