/*
 * Maps the analytics enums to the fixed texts that name them in recorded events, with one overload
 * of Name per enum. A value outside the listed cases gives "Undefined" instead of failing. The
 * views point at string literals, so they stay valid for the whole run.
 */
#include "sdk/analytics/analytics_types.h"

namespace sdk {

std::string_view Name(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a number cast to the enum that matches no case; without it the function would
  // end without returning a value, which is undefined behaviour.
  return "Undefined";
}

std::string_view Name(ResourceFlowType flow) {
  switch (flow) {
    case ResourceFlowType::Source: return "Source";
    case ResourceFlowType::Sink: return "Sink";
  }
  return "Undefined";
}

std::string_view Name(AdAction action) {
  switch (action) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::Show: return "Show";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
    case AdAction::Loaded: return "Loaded";
  }
  return "Undefined";
}

std::string_view Name(AdType type) {
  switch (type) {
    case AdType::Video: return "Video";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Banner: return "Banner";
    case AdType::AppOpen: return "AppOpen";
  }
  return "Undefined";
}

std::string_view Name(AdError error) {
  switch (error) {
    // A reason callers can pass on purpose, distinct from the "Undefined" of a number outside the
    // enum.
    case AdError::Unknown: return "Unknown";
    case AdError::Offline: return "Offline";
    case AdError::NoFill: return "NoFill";
    case AdError::InternalError: return "InternalError";
    case AdError::InvalidRequest: return "InvalidRequest";
    case AdError::UnableToPrecache: return "UnableToPrecache";
  }
  return "Undefined";
}

}  // namespace sdk
