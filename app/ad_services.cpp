/*
 * Creates the ads network and consent service on the engine's main thread, installs them for the
 * SDK's callers and builds their overlay in the active scene; it also loads the ads config.
 */
#include "app/ad_services.h"

#include <cstdio>

#include "app/ad_overlay.h"
#include "engine/device/network.h"

namespace app {

AdServices::AdServices(sdk::AdsConfig config, uint32_t seed, engine::Engine& engine,
                       sdk::LocalConsentService::Unanswered unanswered)
    : network_(config, seed, engine.mainThread()), consent_(config.consent, engine.mainThread(), unanswered) {
  // Reachability follows the config, so a config without a network makes the device read as
  // offline too.
  engine::Network::SetReachability(network_.config().networkReachable
                                       ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                       : engine::NetworkReachability::NotReachable);
  sdk::AdsSdk::Install(&network_);
  sdk::ConsentSdk::Install(&consent_);
  AdOverlay::Build(engine.scenes().active(), network_, consent_);
}

AdServices::~AdServices() {
  // Each service is removed only if it is still the installed one, so a replacement installed
  // since then stays.
  if (sdk::AdsSdk::Installed() == &network_) sdk::AdsSdk::Install(nullptr);
  if (sdk::ConsentSdk::Installed() == &consent_) sdk::ConsentSdk::Install(nullptr);
}

std::optional<sdk::AdsConfig> LoadAdsConfig(const std::string& file, const char* command) {
  std::vector<engine::ContentError> errors;
  sdk::AdsConfig config = sdk::AdsConfig::Load(file, errors);
  for (const engine::ContentError& error : errors) std::fprintf(stderr, "%s: %s\n", command, error.ToString().c_str());
  // One error rejects the whole config, although Load has returned one.
  if (!errors.empty()) return std::nullopt;
  return config;
}

}  // namespace app
