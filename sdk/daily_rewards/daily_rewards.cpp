/*
 * Turns UTC seconds into a local day number and compares it with the one kept in PlayerPrefs, at
 * start and then about once a second of real time. A later day is stored and announced. The
 * countdown applies the same zone offset and rounding as the day check, so both turn over at the
 * same midnight.
 */
#include "sdk/daily_rewards/daily_rewards.h"

#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"

namespace sdk {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The calendar is looked at this often while the game runs (real time, so a paused game still notices).
constexpr float kCheckInterval = 1.f;

// Rounds down where plain division rounds towards zero: -1 / 86400 gives 0, but that second
// belongs to day -1. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

void DailyRewards::SetClock(std::shared_ptr<const DailyClock> clock) {
  if (clock) clock_ = std::move(clock);
}

void DailyRewards::Start() { CheckForNewDay(); }

void DailyRewards::Update() {
  sinceCheck_ += engine::Time::unscaledDeltaTime();
  if (sinceCheck_ < kCheckInterval) return;
  sinceCheck_ = 0.f;
  CheckForNewDay();
}

std::int64_t DailyRewards::LocalDay(const DailyClock& clock, std::int64_t utcSeconds) {
  return FloorDiv(utcSeconds + clock.LocalOffsetSeconds(utcSeconds), kSecondsPerDay);
}

void DailyRewards::CheckForNewDay() {
  const std::string key(kLastDayKey);
  const auto today = static_cast<std::int32_t>(LocalDay(*clock_, clock_->NowUtcSeconds()));
  if (!engine::PlayerPrefs::HasKey(key)) {
    engine::PlayerPrefs::SetInt(key, today);
    return;
  }
  if (today <= engine::PlayerPrefs::GetInt(key)) return;
  // Stored before the event goes out, so a handler that checks again finds today already recorded.
  engine::PlayerPrefs::SetInt(key, today);
  onNewDay.Invoke();
}

std::int64_t DailyRewards::TimeUntilNextDay() const {
  const std::int64_t now = clock_->NowUtcSeconds();
  const std::int64_t localNow = now + clock_->LocalOffsetSeconds(now);
  // At local second 86399 this gives 86400 - 86399 = 1; exactly at midnight it gives a full 86400.
  return (FloorDiv(localNow, kSecondsPerDay) + 1) * kSecondsPerDay - localNow;
}

std::string DailyRewards::FormattedTimeUntilNextDay() const { return FormatTimeSpan(TimeUntilNextDay()); }

std::string DailyRewards::FormatTimeSpan(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours do not wrap into days: 90000 seconds reads 25:00:00.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace sdk
