#pragma once
// The local analytics service: records design, progression, resource and ad events and timers to the
// event log (event_log.h) and serves remote configuration from a JSON file (remote_config.h).
// Main thread only.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/data_dir.h"
#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/remote_config.h"

namespace sdk {

struct ServiceOptions {
  std::filesystem::path dataDir = engine::DefaultDataDir();
  std::filesystem::path remoteConfig = SLIDE_CONTENT_DIR "/remote_config.json";
};

class AnalyticsService {
 public:
  explicit AnalyticsService(ServiceOptions options = {});

  // The service the game talks to; the app configures it once, before anything initialises it.
  static AnalyticsService& Shared();
  // Starts over with new options: nothing initialised, no listeners, no timers.
  void Configure(ServiceOptions options);
  const ServiceOptions& options() const { return options_; }

  // Opens the event log, reads the remote configuration and starts its arrival clock. Once per service.
  void Initialize();
  bool isInitialized() const { return initialized_; }

  // Events before Initialize, or with no usable event log, are dropped.
  void NewDesignEvent(std::string_view eventId);
  void NewProgressionEvent(ProgressionStatus status, std::string_view progression01);
  void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, std::string_view progression02);
  void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId);
  void NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
  void NewAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement,
                  AdError noAdReason);

  // Timers run on unscaled real time, so a full-screen ad that freezes the game is still timed. Starting
  // a running timer restarts it. Stop records a "timer" event and gives the seconds; a timer that is not
  // running gives nothing and records nothing.
  void StartTimer(std::string_view name);
  std::optional<float> StopTimer(std::string_view name);

  // The configuration arrives its "delaySeconds" after Initialize, on the engine's real-time clock
  // (Time::realtimeSinceStartup, which runs while the game is paused). One that failed to load never does.
  bool IsRemoteConfigsReady();
  // The text of `key`; `defaultValue` for a key the configuration does not define or before it arrived.
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;
  // Listeners are told once, when IsRemoteConfigsReady first sees the configuration (the service has no
  // frame of its own). A listener added twice is told once.
  void OnRemoteConfigsUpdated(void (*listener)());
  std::string ABTestingId() const;
  std::string ABTestingVariantId() const;

 private:
  bool Arrived() const;
  void Record(std::string_view kind, std::string event, nlohmann::ordered_json fields);
  void RecordProgression(ProgressionStatus status, std::initializer_list<std::string_view> parts);
  void RecordAd(AdAction action, AdType type, std::string_view sdkName, std::string_view placement,
                std::optional<AdError> noAdReason);

  ServiceOptions options_;
  bool initialized_ = false;
  EventLog log_;
  std::optional<RemoteConfig> config_;
  double arrivesAt_ = 0.0;
  bool arrivalTold_ = false;
  std::vector<void (*)()> listeners_;
  std::map<std::string, double, std::less<>> timers_;
};

}  // namespace sdk
