#pragma once
// The game's one door to the analytics service. Game code sends its events through Analytics::Instance()
// and skips the call when there is none. While remote configuration places the player in the blocked
// region (Constant::ifUserGeoIsCN), design, resource, power-up and progression events are dropped.
#include <string_view>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "sdk/analytics/analytics_types.h"

namespace game {

class Analytics : public engine::Component {
 public:
  // The live wrapper, set when it is created; null when the scene has none.
  static Analytics* Instance() { return instance_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // `log` is a colon-separated name such as "GamePlay:PlayPressed".
  void LogDesignEvent(std::string_view log);
  // The game passes "Episode1" and "level" + the displayed level number.
  void LogProgressionEvent(sdk::ProgressionStatus status, std::string_view episode, std::string_view level);
  void LogPowerupEvent(sdk::ProgressionStatus status, std::string_view powerUpName);
  void LogResourceEvent(sdk::ResourceFlowType flowType, std::string_view currency, float amount,
                        std::string_view itemType, std::string_view itemId);
  // Ad events are never blocked by region.
  void LogNewAdEvent(sdk::AdAction adAction, sdk::AdType adType, std::string_view adSdkName,
                     std::string_view adPlacement);
  void LogNewAdEvent(sdk::AdAction adAction, sdk::AdType adType, std::string_view adSdkName,
                     std::string_view adPlacement, sdk::AdError noAdReason);
  // Timers on unscaled real time: an ad that freezes the game is still timed.
  void StartTimer(std::string_view name);
  void StopTimer(std::string_view name);
  bool IsRemoteConfigsReady();
  // Reads one remote key and applies it to its flag; a key it does not know changes nothing.
  static void SetRemoteConfigsValue(std::string_view remotekey);
  // Only logs: values are applied by the start-up check, once per activation.
  static void MyOnRemoteConfigsUpdateFunction();
  // Reads the A/B-testing identifiers; nothing uses them yet.
  void GetAlphaBeta();

 private:
  engine::Routine ApplyRemoteConfigsWhenReady();

  inline static Analytics* instance_ = nullptr;
};

}  // namespace game
