/*
 * Reads the system clock in whole seconds and asks the C library for the zone's offset at a given
 * moment, daylight saving included.
 */
#include "sdk/daily_rewards/daily_clock.h"

#include <chrono>
#include <ctime>

namespace sdk {

std::int64_t SystemDailyClock::NowUtcSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemDailyClock::LocalOffsetSeconds(std::int64_t utcSeconds) const {
  const std::time_t at = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  // A moment that cannot be converted is treated as UTC.
  if (!localtime_r(&at, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace sdk
