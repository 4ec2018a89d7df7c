#pragma once
// The kinds that travel with analytics events. The numbers are the service's wire values.
#include <string_view>

namespace sdk {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType { Source = 1, Sink = 2 };
enum class AdAction { Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdType { Video = 1, RewardedVideo = 2, Interstitial = 4, OfferWall = 5, Banner = 6, AppOpen = 7 };
// Why no ad could be shown.
enum class AdError {
  Unknown = 1,
  Offline = 2,
  NoFill = 3,
  InternalError = 4,
  InvalidRequest = 5,
  UnableToPrecache = 6
};

// Member names as written above; a value outside the enumeration reads "Undefined".
std::string_view Name(ProgressionStatus status);
std::string_view Name(ResourceFlowType flow);
std::string_view Name(AdAction action);
std::string_view Name(AdType type);
std::string_view Name(AdError error);

}  // namespace sdk
