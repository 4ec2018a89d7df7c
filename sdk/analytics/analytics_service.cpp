/*
 * Turns progression, resource, ad, design and timer calls into log lines and hands out remote
 * configuration values. Each event gets a name, mostly joined with colons, and a set of fields,
 * and passes through Record to the event log. Initialize opens that log and loads the
 * configuration, which counts as absent until its delay has passed on the real-time clock. Nothing
 * runs in the background: arrival is worked out anew whenever a caller asks.
 */
#include "sdk/analytics/analytics_service.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace sdk {
namespace {

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    // Only leading empty parts go without a colon: ad, Show, Video and an empty placement give
    // "ad:Show:Video:", colon at the end included.
    if (!text.empty()) text += ':';
    text += part;
  }
  return text;
}

}  // namespace

AnalyticsService::AnalyticsService(ServiceOptions options) : options_(std::move(options)) {}

AnalyticsService& AnalyticsService::Shared() {
  static AnalyticsService service;
  return service;
}

// Assigns over the existing object, so references taken from Shared stay valid.
void AnalyticsService::Configure(ServiceOptions options) { *this = AnalyticsService(std::move(options)); }

void AnalyticsService::Initialize() {
  if (initialized_) return;
  // Set first and kept even if the configuration fails to load: a second call does not try again.
  initialized_ = true;
  log_ = EventLog(options_.dataDir);
  config_ = RemoteConfig::Load(options_.remoteConfig);
  if (config_) arrivesAt_ = engine::Time::realtimeAsDouble() + config_->delaySeconds;
}

void AnalyticsService::Record(std::string_view kind, std::string event, nlohmann::ordered_json fields) {
  nlohmann::ordered_json line;
  line["kind"] = kind;
  line["event"] = std::move(event);
  // kind and event stay in front because ordered_json keeps insertion order; a field with either
  // name would replace its value.
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  log_.Append(line);
}

void AnalyticsService::NewDesignEvent(std::string_view eventId) { Record("design", std::string(eventId), {}); }

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression01) {
  RecordProgression(status, {progression01});
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02) {
  RecordProgression(status, {progression01, progression02});
}

void AnalyticsService::RecordProgression(ProgressionStatus status, std::initializer_list<std::string_view> parts) {
  std::string event = Joined({"progression", Name(status)});
  auto path = nlohmann::ordered_json::array();
  for (std::string_view part : parts) {
    // Start with world1 and level3 gives "progression:Start:world1:level3", while the array keeps
    // the parts separate.
    event += ":" + std::string(part);
    path.push_back(part);
  }
  Record("progression", std::move(event), {{"status", Name(status)}, {"progression", std::move(path)}});
}

void AnalyticsService::NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                        std::string_view itemType, std::string_view itemId) {
  // The amount is a field only, so events that differ just in amount share one name.
  Record(
      "resource", Joined({"resource", Name(flow), currency, itemType, itemId}),
      {{"flow", Name(flow)}, {"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void AnalyticsService::NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
  RecordAd(action, type, sdkName, placement, std::nullopt);
}

void AnalyticsService::NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement,
                                  AdError noAdReason) {
  RecordAd(action, type, sdkName, placement, noAdReason);
}

void AnalyticsService::RecordAd(AdAction action, AdType type, std::string_view sdkName, std::string_view placement,
                                std::optional<AdError> noAdReason) {
  nlohmann::ordered_json fields{
      {"action", Name(action)}, {"adType", Name(type)}, {"sdk", sdkName}, {"placement", placement}};
  if (noAdReason) fields["noAdReason"] = Name(*noAdReason);
  Record("ad", Joined({"ad", Name(action), Name(type), placement}), std::move(fields));
}

void AnalyticsService::StartTimer(std::string_view name) {
  timers_.insert_or_assign(std::string(name), engine::Time::realtimeAsDouble());
}

std::optional<float> AnalyticsService::StopTimer(std::string_view name) {
  const auto timer = timers_.find(name);
  if (timer == timers_.end()) return std::nullopt;
  // Subtracted as doubles and only then narrowed, which keeps short spans exact late in a long
  // run: 100.25 to 103.75 gives 3.5 s.
  const auto seconds = static_cast<float>(engine::Time::realtimeAsDouble() - timer->second);
  Record("timer", Joined({"timer", name}), {{"timer", name}, {"seconds", seconds}});
  timers_.erase(timer);
  return seconds;
}

bool AnalyticsService::Arrived() const {
  // Once this is true, callers read config_ without a test of their own, so the config_ check must
  // stay.
  return initialized_ && config_ && engine::Time::realtimeAsDouble() >= arrivesAt_;
}

bool AnalyticsService::IsRemoteConfigsReady() {
  if (!Arrived()) return false;
  if (!arrivalTold_) {
    // Set before the calls, so a listener that asks again does not start a second round. A
    // listener added after this point is not told.
    arrivalTold_ = true;
    // A listener may subscribe another one while the list is walked.
    const auto listeners = listeners_;
    for (auto* listener : listeners) listener();
  }
  return true;
}

std::string AnalyticsService::GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const {
  // Values are served as soon as the delay is over, even if the listeners have not been told yet.
  if (Arrived()) {
    if (const auto found = config_->values.find(key); found != config_->values.end()) return found->second;
  }
  return std::string(defaultValue);
}

void AnalyticsService::OnRemoteConfigsUpdated(void (*listener)()) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

std::string AnalyticsService::ABTestingId() const { return Arrived() ? config_->abTestingId : std::string(); }
std::string AnalyticsService::ABTestingVariantId() const {
  return Arrived() ? config_->abTestingVariantId : std::string();
}

}  // namespace sdk
