/*
 * Plays a consent service from a configuration, with completions scheduled on the timeline instead
 * of called directly. ShowForm puts a form on screen and stores its dismissal; either Answer or
 * the timer for an unanswered form takes both away through TakeOffScreen, which also sets the
 * status when there is an answer. mutex_ guards the status, the form on screen and its dismissal,
 * and it is released before a callback runs, so a callback may call back into the service. Status
 * changes are also saved as a preference through the main-thread queue.
 */
#include "sdk/consent/local_consent_service.h"

#include <utility>

#include "engine/prefs/player_prefs.h"

namespace sdk {
namespace {

// Where the service keeps the status it reached, as a real one keeps it in the app's storage: a later
// launch starts from it, so a consent given once can still be withdrawn after a restart.
constexpr std::string_view kRememberedStatusKey = "ConsentServiceStatus";

constexpr int kFormErrorCode = 2;
// From the viewer's tap to the dismissal: never within the call that answered.
constexpr double kAnswerTapSeconds = 0.02;

}  // namespace

class LocalConsentService::Form : public ConsentForm {
 public:
  // The form keeps a plain reference, so the service must outlive every form handed out by
  // LoadForm.
  explicit Form(LocalConsentService& service) : service_(service) {}
  void Show(FormDismissed dismissed) override { service_.ShowForm(FormOnScreen::Consent, std::move(dismissed)); }

 private:
  LocalConsentService& service_;
};

LocalConsentService::LocalConsentService(ConsentConfig config, engine::MainThreadQueue& mainThread,
                                         Unanswered unanswered)
    : config_(std::move(config)), unanswered_(unanswered), timeline_(mainThread) {
  const int remembered = engine::PlayerPrefs::GetInt(kRememberedStatusKey, static_cast<int>(ConsentStatus::Unknown));
  // The stored number is cast only when it lies between Unknown and Obtained; anything else leaves
  // the status Unknown.
  if (remembered >= static_cast<int>(ConsentStatus::Unknown) &&
      remembered <= static_cast<int>(ConsentStatus::Obtained)) {
    status_ = static_cast<ConsentStatus>(remembered);
  }
}

void LocalConsentService::SetStatus(ConsentStatus status) {
  status_ = status;
  // Update reaches this from the timeline, so the preference is written by a task on the main
  // thread. The status is captured by value, so the task needs no lock.
  timeline_.mainThread().Post(
      [status] { engine::PlayerPrefs::SetInt(kRememberedStatusKey, static_cast<int>(status)); });
}

void LocalConsentService::Update(const ConsentRequest& /*request*/,
                                 std::function<void(std::optional<std::string> error)> done) {
  timeline_.Schedule(config_.seconds, [this, done = std::move(done)] {
    std::optional<std::string> error;
    {
      std::lock_guard lock(mutex_);
      if (!config_.error.empty()) {
        error = config_.error;
      } else if (!updated_) {
        // Only the first update without an error applies the configured status; a later one would
        // otherwise undo an answer given in between, such as Obtained. Reset allows it once more.
        SetStatus(config_.status);
        updated_ = true;
      }
    }
    if (done) done(error);
  });
}

ConsentStatus LocalConsentService::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool LocalConsentService::canRequestAds() const {
  std::lock_guard lock(mutex_);
  return config_.canRequestAds && (status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained);
}

bool LocalConsentService::isConsentFormAvailable() const { return config_.formAvailable; }

void LocalConsentService::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string> error)> done) {
  timeline_.Schedule(config_.seconds, [this, done = std::move(done)] {
    if (!done) return;
    if (!config_.formError.empty()) {
      done(nullptr, config_.formError);
    } else {
      done(std::make_shared<Form>(*this), std::nullopt);
    }
  });
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(FormDismissed dismissed) {
  // status() takes and releases the lock itself; holding it here would deadlock in ShowForm, which
  // locks the same mutex.
  if (status() == ConsentStatus::Required) {
    ShowForm(FormOnScreen::Consent, std::move(dismissed));
    return;
  }
  timeline_.Schedule(config_.seconds, [dismissed = std::move(dismissed)] {
    if (dismissed) dismissed(std::nullopt);
  });
}

void LocalConsentService::ShowPrivacyOptionsForm(FormDismissed dismissed) {
  ShowForm(FormOnScreen::PrivacyOptions, std::move(dismissed));
}

void LocalConsentService::Reset() {
  std::lock_guard lock(mutex_);
  SetStatus(ConsentStatus::Unknown);
  updated_ = false;
}

LocalConsentService::FormOnScreen LocalConsentService::formOnScreen() const {
  std::lock_guard lock(mutex_);
  return onScreen_;
}

void LocalConsentService::ShowForm(FormOnScreen kind, FormDismissed dismissed) {
  const std::string& error = kind == FormOnScreen::Consent ? config_.dismissError : config_.privacyFormError;
  // A configured error ends the show here: no new form goes on screen, and one already up stays.
  if (!error.empty()) {
    timeline_.Schedule(config_.seconds, [error, dismissed = std::move(dismissed)] {
      if (dismissed) dismissed(FormError{kFormErrorCode, error});
    });
    return;
  }
  uint64_t shown;
  {
    std::lock_guard lock(mutex_);
    // A form still up is replaced, as a real service shows one form at a time; its dismissal never comes.
    onScreen_ = kind;
    dismissed_ = std::move(dismissed);
    shown = ++shownForm_;
  }
  if (unanswered_ == Unanswered::Wait) return;
  // Nobody answers within the answer time: the configured answer.
  timeline_.Schedule(config_.seconds, [this, kind, shown] {
    FormDismissed unanswered;
    {
      std::lock_guard lock(mutex_);
      // A timer may outlive its form. If form 1 was replaced by form 2, shown is 1 and shownForm_
      // is 2; if form 1 was answered and nothing followed, the number still matches but the screen
      // is empty.
      if (shown != shownForm_ || onScreen_ == FormOnScreen::None) return;
      unanswered = TakeOffScreen(kind == FormOnScreen::Consent ? std::optional(config_.answer) : std::nullopt);
    }
    if (unanswered) unanswered(std::nullopt);
  });
}

bool LocalConsentService::Answer(FormAnswer answer) {
  FormDismissed dismissed;
  {
    std::lock_guard lock(mutex_);
    if (onScreen_ == FormOnScreen::None) return false;
    if (answer == FormAnswer::Close && onScreen_ != FormOnScreen::PrivacyOptions) return false;
    std::optional<ConsentStatus> status;
    if (answer == FormAnswer::Consent) status = ConsentStatus::Obtained;
    if (answer == FormAnswer::DoNotConsent) status = ConsentStatus::Required;
    dismissed = TakeOffScreen(status);
  }
  timeline_.Schedule(kAnswerTapSeconds, [dismissed = std::move(dismissed)] {
    if (dismissed) dismissed(std::nullopt);
  });
  return true;
}

FormDismissed LocalConsentService::TakeOffScreen(std::optional<ConsentStatus> answer) {
  onScreen_ = FormOnScreen::None;
  if (answer) SetStatus(*answer);
  // Emptying dismissed_ makes sure a dismissal is handed out once at most.
  return std::exchange(dismissed_, {});
}

}  // namespace sdk
