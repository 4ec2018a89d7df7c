/*
 * Forwards game events to the analytics service and turns remote configuration text into game
 * settings. Enabling the component starts a routine that waits for the configuration, then passes
 * each startup key to SetRemoteConfigsValue, which fetches the text and runs the matching entry of
 * kRules. The UserGeo rule sets a flag that BlockedByRegion reads before design, progression,
 * power-up and resource events go out.
 */
#include "game/analytics/analytics.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/save/constant.h"
#include "sdk/analytics/analytics_service.h"

namespace game {
namespace {

using engine::EngineLog;
using engine::Logger;

// Returned by the service in place of a missing key's value. It still goes through the rules: it
// equals neither "TRUE" nor "1", so on/off flags turn false, and it does not parse as a number.
constexpr std::string_view kNotFound = "DefaultValue";

// Requested once remote configuration is ready, in this order.
constexpr std::array<std::string_view, 7> kStartupKeys{
    "app_open_ad", "UserGeo", "canShowAdsLowMem", "showCPAd", "ad_frqncy_delay", "noAdCriticalMem", "AlternateIAd"};

sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Shared(); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Surrounding white space and a leading plus are allowed, as in the platform's number parsing.
std::string_view NumberText(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // std::from_chars refuses a leading plus, so it is removed here. The plus of "+-5" stays, so
  // that text is refused instead of being read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

std::optional<int> ParseInt(std::string_view text) {
  text = NumberText(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: " +12 " gives 12, while "12.5" and "12abc" stop early and are
  // refused. A number too large for an int comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A decimal number with a point as decimal separator, commas grouping the integer digits and an optional
// exponent. Values that do not fit a finite float are refused rather than stored.
std::optional<float> ParseFloat(std::string_view text) {
  std::string digits;
  bool inIntegerPart = true;
  for (char c : NumberText(text)) {
    if (c == '.' || c == 'e' || c == 'E') inIntegerPart = false;
    // "1,234.5" becomes "1234.5". A comma at the start or after the point is kept and makes the
    // parse fail. Group sizes are not checked, so "1,5" reads as 15.
    const bool groupSeparator =
        c == ',' && inIntegerPart && !digits.empty() && digits.back() >= '0' && digits.back() <= '9';
    if (!groupSeparator) digits += c;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const auto single = static_cast<float>(value);
  // std::from_chars accepts "inf" and "nan", and 1e39 fits a double but not a float; all three are
  // refused here.
  if (!std::isfinite(single)) return std::nullopt;
  return single;
}

// Shortest text that reads back as the same float, as the platform prints floats.
std::string FloatText(float value) {
  // The shortest form of a float fits well within 32 characters, so the result's error code is not
  // tested. No terminator is written, which is why the string is built from the end pointer.
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// True means the caller must drop its event; each dropped event leaves a log line.
bool BlockedByRegion() {
  if (!Constant::ifUserGeoIsCN) return false;
  EngineLog::Info("ChinaGEO No-NewDesignEvent");
  return true;
}

// The apply functions capture nothing, so a rule can reach only its text and global or static
// state.
struct KeyRule {
  std::string_view key;
  void (*apply)(const std::string& text);
};

// Comparisons are exact, so "true" in lower case switches a "TRUE" flag off. Keys missing from
// kStartupKeys, such as loading_ad and the two AI values, are not touched by the startup pass and
// need their own call to SetRemoteConfigsValue.
const KeyRule kRules[] = {
    {"app_open_ad", [](const std::string& text) { Constant::canShowGARemoteAppOpenAd = text == "TRUE"; }},
    {"canShowAdsLowMem", [](const std::string& text) { Constant::forceShowOnLowMemory = text == "TRUE"; }},
    {"noAdCriticalMem", [](const std::string& text) { Constant::noAdCriticalMem = text == "TRUE"; }},
    {"loading_ad", [](const std::string& text) { Constant::canShowGARemoteLoadingAd = text == "TRUE"; }},
    {"inventory_rv",
     [](const std::string& text) {
       Constant::inventory_rv = text == "1";
       EngineLog::Info(std::string("inventory_rv ") + BoolText(Constant::inventory_rv));
     }},
    {"showCPAd",
     [](const std::string& text) {
       Constant::showCPAd = text == "1";
       EngineLog::Info(std::string("showCPAd ") + BoolText(Constant::showCPAd));
     }},
    {"UserGeo",
     [](const std::string& text) {
       // Any text but "1", the not-found text included, lifts the block.
       if (text != "1") {
         Constant::ifUserGeoIsCN = false;
         return;
       }
       // Straight to the service: the block applies to every event after this one.
       Service().NewDesignEvent("UserGeo:CN:Blocked");
       Constant::ifUserGeoIsCN = true;
       EngineLog::Info("This User is from China");
     }},
    {"AI_Diff_Increase",
     [](const std::string& text) {
       const auto value = ParseInt(text);
       // A missing or malformed value leaves the current difficulty as it was.
       if (!value) {
         EngineLog::Info("issue in parsing");
         return;
       }
       Constant::AIDifficultyIncrease = *value;
       EngineLog::Info("AIDifficultyIncrease " + std::to_string(*value));
     }},
    {"AI_Noise_Hearing",
     [](const std::string& text) {
       const auto value = ParseFloat(text);
       if (!value) {
         EngineLog::Info("issue in parsing");
         return;
       }
       Constant::AI_Noise_Hearing = *value;
       EngineLog::Info("AI_Noise_Hearing " + FloatText(*value));
     }},
    {"ad_frqncy_delay",
     [](const std::string& text) {
       const auto value = ParseInt(text);
       if (!value) {
         // Unlike the AI values, a failed parse does not keep the current setting: the cooldown
         // goes back to 6, also when the key is missing.
         AdFrequncyManager::COOLDOWN_DURATION = 6.f;
         EngineLog::Info("issue in parsing");
         return;
       }
       AdFrequncyManager::COOLDOWN_DURATION = static_cast<float>(*value);
       EngineLog::Info("ad_frqncy_delay COOLDOWN_DURATION " + FloatText(AdFrequncyManager::COOLDOWN_DURATION));
     }},
    {"AlternateIAd",
     [](const std::string& text) {
       Constant::canShowAlternateIAdGARemote = text == "TRUE";
       EngineLog::Info(std::string("AlternateIAd ") + BoolText(Constant::canShowAlternateIAdGARemote));
     }},
};

}  // namespace

void Analytics::Awake() {
  instance_ = this;
  Service().Initialize();
  // The callback is a static member, so the service holds no pointer to this component, which may
  // be destroyed first.
  Service().OnRemoteConfigsUpdated(&Analytics::MyOnRemoteConfigsUpdateFunction);
}

void Analytics::OnEnable() { StartCoroutine(ApplyRemoteConfigsWhenReady()); }

void Analytics::OnDestroy() {
  // Callers test Instance(); a destroyed wrapper must not stay reachable through it.
  if (instance_ == this) instance_ = nullptr;
}

engine::Routine Analytics::ApplyRemoteConfigsWhenReady() {
  // The first check comes half a second after enabling and later ones a second apart, with no
  // limit on the number of tries.
  co_await engine::WaitForSeconds{0.5f};
  while (!IsRemoteConfigsReady()) co_await engine::WaitForSeconds{1.f};
  EngineLog::Info("IsRemoteConfigsReady true");
  for (std::string_view key : kStartupKeys) SetRemoteConfigsValue(key);
}

void Analytics::LogDesignEvent(std::string_view log) {
  if (BlockedByRegion()) return;
  Service().NewDesignEvent(log);
}

void Analytics::LogProgressionEvent(sdk::ProgressionStatus status, std::string_view episode, std::string_view level) {
  // The check comes before the log line as well, so a blocked event is not logged as if it had
  // been sent.
  if (BlockedByRegion()) return;
  Logger::Log("Velomar: Progression Event Is: " + std::string(sdk::Name(status)) + ":" + std::string(episode) + ":" +
              std::string(level));
  Service().NewProgressionEvent(status, episode, level);
}

void Analytics::LogPowerupEvent(sdk::ProgressionStatus status, std::string_view powerUpName) {
  if (BlockedByRegion()) return;
  Logger::Log("Velomar: " + std::string(sdk::Name(status)) + ":" + std::string(powerUpName) + ":Selected");
  Service().NewProgressionEvent(status, powerUpName);
}

void Analytics::LogResourceEvent(sdk::ResourceFlowType flowType, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId) {
  if (BlockedByRegion()) return;
  Service().NewResourceEvent(flowType, currency, amount, itemType, itemId);
  Logger::Log("Velomar: Event is: " + std::string(sdk::Name(flowType)) + "::" + std::string(currency) + ":" +
              FloatText(amount) + ":" + std::string(itemType) + ":" + std::string(itemId));
}

void Analytics::LogNewAdEvent(sdk::AdAction adAction, sdk::AdType adType, std::string_view adSdkName,
                              std::string_view adPlacement) {
  Service().NewAdEvent(adAction, adType, adSdkName, adPlacement);
}

void Analytics::LogNewAdEvent(sdk::AdAction adAction, sdk::AdType adType, std::string_view adSdkName,
                              std::string_view adPlacement, sdk::AdError noAdReason) {
  Service().NewAdEvent(adAction, adType, adSdkName, adPlacement, noAdReason);
}

void Analytics::StartTimer(std::string_view name) { Service().StartTimer(name); }

void Analytics::StopTimer(std::string_view name) { Service().StopTimer(name); }

bool Analytics::IsRemoteConfigsReady() { return Service().IsRemoteConfigsReady(); }

void Analytics::SetRemoteConfigsValue(std::string_view remotekey) {
  EngineLog::Info("SetRemoteConfigsValue " + std::string(remotekey));
  const std::string text = Service().GetRemoteConfigsValueAsString(remotekey, kNotFound);
  // Keys in the table are unique, so at most one rule runs. An unknown key matches none and is
  // only logged.
  for (const KeyRule& rule : kRules) {
    if (rule.key == remotekey) rule.apply(text);
  }
  // This comes after the rules and only reports: by now a missing key has already had its rule
  // applied with the not-found text.
  if (text == kNotFound) EngineLog::Info(std::string(remotekey) + " KeyNotFound");
  EngineLog::Info(std::string(remotekey) + "_Value_ " + text);
}

void Analytics::MyOnRemoteConfigsUpdateFunction() { EngineLog::Info("MyOnRemoteConfigsUpdateFunction"); }

void Analytics::GetAlphaBeta() {
  [[maybe_unused]] const std::string testId = Service().ABTestingId();
  [[maybe_unused]] const std::string variantId = Service().ABTestingVariantId();
}

}  // namespace game
