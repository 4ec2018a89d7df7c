#pragma once
// Where the daily-rewards package reads the time: the wall clock and the player's time zone. Tests give
// it a clock of their own to move days, set the clock back or change the zone.
#include <cstdint>

namespace sdk {

class DailyClock {
 public:
  virtual ~DailyClock() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t NowUtcSeconds() const = 0;
  // The local time zone's offset from UTC, in seconds, at the moment `utcSeconds`.
  virtual std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const = 0;
};

// The machine's clock in the time zone the system (or TZ) names.
class SystemDailyClock final : public DailyClock {
 public:
  std::int64_t NowUtcSeconds() const override;
  std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const override;
};

}  // namespace sdk
