#pragma once
// The daily-rewards package: tells the game when a new calendar day has begun in the player's local
// time zone, and how long is left until the next local midnight.
//
// The last day seen is stored, so a day that changed while the game was closed is reported once at the
// next start (however many days were missed), and a clock set back reports nothing until it passes the
// stored day again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "sdk/daily_rewards/daily_clock.h"

namespace sdk {

class DailyRewards : public engine::Component {
 public:
  // The stored local day (days since 1970-01-01 in local time).
  static constexpr std::string_view kLastDayKey = "DailyRewardsLastDay";

  // Raised once for each move to a later local day.
  engine::Event<> onNewDay;

  // The system clock unless replaced; set it before the component starts.
  void SetClock(std::shared_ptr<const DailyClock> clock);

  void Start() override;
  void Update() override;

  // Compares today with the stored day: a later day is stored and reported. The first check of a fresh
  // install only stores the day.
  void CheckForNewDay();
  // Seconds until the next local midnight (1 to 86400).
  std::int64_t TimeUntilNextDay() const;
  // That span as "HH:MM:SS".
  std::string FormattedTimeUntilNextDay() const;

  static std::string FormatTimeSpan(std::int64_t seconds);
  // The local calendar day of `utcSeconds` under `clock`'s time zone.
  static std::int64_t LocalDay(const DailyClock& clock, std::int64_t utcSeconds);

 private:
  std::shared_ptr<const DailyClock> clock_ = std::make_shared<SystemDailyClock>();
  float sinceCheck_ = 0.f;
};

}  // namespace sdk
