#pragma once
// The local ads network and consent service of one game run, installed for the scene-spanning managers
// while this object lives. Create it after the engine, destroy it before.
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/engine.h"
#include "sdk/ads/local_ads_network.h"
#include "sdk/consent/local_consent_service.h"

namespace app {

class AdServices {
 public:
  // In the window a consent form waits for the player's answer; headless it completes on the clock.
  AdServices(sdk::AdsConfig config, uint32_t seed, engine::Engine& engine,
             sdk::LocalConsentService::Unanswered unanswered = sdk::LocalConsentService::Unanswered::CompleteOnClock);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  sdk::LocalAdsNetwork& network() { return network_; }
  sdk::LocalConsentService& consent() { return consent_; }

 private:
  sdk::LocalAdsNetwork network_;
  sdk::LocalConsentService consent_;
};

// The --ads-config file; nothing, after one line per fault on stderr after "<command>: ", when it is
// not sound.
std::optional<sdk::AdsConfig> LoadAdsConfig(const std::string& file, const char* command);

}  // namespace app
