#pragma once
// How the local ads network and consent service behave, read from a JSON file (content/ads.json):
//   {"initSeconds": 1.5, "networkReachable": true,
//    "formats": {"interstitial": {"loadSeconds": 1.2, "fillRate": 0.9, "errors": ["NoFill", "..."]},
//                "rewarded": {...}, "banner": {...}, "appOpen": {...}},
//    "show": {"seconds": 5, "failRate": 0.05, "closeBeforeRewardRate": 0.1, "rewardAfterSeconds": 4,
//             "failErrors": ["..."]},
//    "adapters": [{"className": "...", "description": "...", "ready": true}],
//    "consent": {"seconds": 0.8, "status": "NotRequired", "canRequestAds": true, "formAvailable": false,
//                "error": "", "formError": "", "answer": "Obtained", "dismissError": "",
//                "privacyFormError": ""}}
// Every member is optional and takes the default below; a present member of the wrong type or out of
// range is a fault of the file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/json_reader.h"

namespace sdk {

// The consent service's status numbers.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view Name(ConsentStatus status);

struct AdFormatConfig {
  float loadSeconds = 1.f;
  float fillRate = 1.f;  // chance that a load returns an ad
  // Load errors, drawn evenly when a load is not filled.
  std::vector<std::string> errors{"NoFill"};
};

struct AdapterConfig {
  std::string className;
  std::string description;
  bool ready = true;
};

struct ConsentConfig {
  float seconds = 0.5f;  // answer time of each request to the service
  ConsentStatus status = ConsentStatus::NotRequired;
  bool canRequestAds = true;
  bool formAvailable = false;
  std::string error;      // non-empty: updating the consent information fails with this message
  std::string formError;  // non-empty: loading a form fails with this message
  ConsentStatus answer = ConsentStatus::Obtained;  // the status once the viewer has answered the form
  std::string dismissError;                        // non-empty: showing the consent form fails with this message
  std::string privacyFormError;  // non-empty: showing the privacy-options form fails with this message
};

struct AdsConfig {
  float initSeconds = 1.f;
  bool networkReachable = true;
  AdFormatConfig interstitial, rewarded, banner, appOpen;
  float showSeconds = 5.f;            // a full-screen ad's time on screen when watched to the end
  float showFailRate = 0.f;           // chance that a show fails to open
  float closeBeforeRewardRate = 0.f;  // chance that the viewer closes a rewarded ad before its reward
  float rewardAfterSeconds = 4.f;     // when a watched rewarded ad grants its reward, after it opens
  std::vector<std::string> showErrors{"The ad could not be shown."};
  std::vector<AdapterConfig> adapters;
  ConsentConfig consent;

  // The file's faults go to `reader`; the members read well keep their values.
  static AdsConfig Read(const engine::JsonNode& root);
  // The settings as the file would hold them: Read gives them back.
  nlohmann::json ToJson() const;

  // Empty `errors` means the file was read whole. The errors name the file as `shownAs`, or by its path.
  static AdsConfig Load(const std::filesystem::path& file, std::vector<engine::ContentError>& errors,
                        const std::string& shownAs = {});
};

}  // namespace sdk
