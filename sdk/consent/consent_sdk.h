#pragma once
// The user-consent service: it learns whether the consent question must be asked, loads and shows the
// consent form and the privacy-options form. Its completions arrive on the service's own thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ads_config.h"

namespace sdk {

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
  int code = 0;
  std::string message;
};

using FormDismissed = std::function<void(std::optional<FormError>)>;

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // The viewer answers the consent question; `dismissed` follows.
  virtual void Show(FormDismissed dismissed) = 0;
};

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;
  virtual void Update(const ConsentRequest& request, std::function<void(std::optional<std::string> error)> done) = 0;
  virtual ConsentStatus status() const = 0;
  virtual bool canRequestAds() const = 0;
  virtual bool isConsentFormAvailable() const = 0;
  virtual void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<std::string> error)> done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(FormDismissed dismissed) = 0;
  virtual void ShowPrivacyOptionsForm(FormDismissed dismissed) = 0;
  // Forgets the stored consent information.
  virtual void Reset() = 0;

  // The service of this process, installed by the command that runs the game; null when none is.
  static ConsentSdk* Installed() { return installed_; }
  static void Install(ConsentSdk* service) { installed_ = service; }

 private:
  inline static ConsentSdk* installed_ = nullptr;
};

}  // namespace sdk
