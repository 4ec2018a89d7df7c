/*
 * Drives the daily rewards component with a clock the tests set by hand, and checks when it
 * announces a new day, which day it stores and how long it says is left until midnight. A day is a
 * whole number of local days since 1970. The last one is kept in PlayerPrefs, which is how a test
 * stands in for an earlier run. Start must come after the clock and any stored day are set,
 * because the first frame already compares them.
 */
#include "sdk/daily_rewards/daily_rewards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"

namespace sdk {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
// 2026-12-24 00:00 UTC.
constexpr std::int64_t kChristmasEve = 20811 * kDay;

// Tests change both fields while the component runs. The offset is the same for whatever moment is
// asked about.
class FakeClock final : public DailyClock {
 public:
  std::int64_t NowUtcSeconds() const override { return now; }
  std::int64_t LocalOffsetSeconds(std::int64_t) const override { return offset; }
  std::int64_t now = kChristmasEve + 12 * kHour;
  std::int64_t offset = 0;
};

class DailyRewardsTest : public ::testing::Test {
 protected:
  // Preferences are static and not part of the fixture, so they are cleared on both sides to keep
  // a stored day from reaching another test.
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // A package as the game starts one: built, then started on the next frame.
  DailyRewards& Start() {
    DailyRewards& daily = engine.scenes().active().CreateGameObject("DailyRewards").AddComponent<DailyRewards>();
    // The clock and listener must be in place before the frame below, in which the component
    // starts and makes its first check.
    daily.SetClock(clock);
    daily.onNewDay.AddListener([this] { ++newDays; });
    engine.Frame();
    return daily;
  }
  // The default of -1 marks a day that was never stored.
  static int StoredDay() { return engine::PlayerPrefs::GetInt(DailyRewards::kLastDayKey, -1); }

  engine::Engine engine;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  int newDays = 0;
};

TEST_F(DailyRewardsTest, AFreshInstallStoresTodayWithoutANewDay) {
  Start();
  EXPECT_EQ(newDays, 0);
  EXPECT_EQ(StoredDay(), 20811);
}

TEST_F(DailyRewardsTest, DaysMissedWhileClosedAdvanceOnceAtTheNextStart) {
  // Three days behind still announces one new day, not three.
  engine::PlayerPrefs::SetInt(DailyRewards::kLastDayKey, 20811 - 3);
  Start();
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(StoredDay(), 20811);
}

TEST_F(DailyRewardsTest, AClockSetBackAdvancesNothingUntilItPassesTheStoredDayAgain) {
  engine::PlayerPrefs::SetInt(DailyRewards::kLastDayKey, 20811);
  clock->now -= 2 * kDay;
  DailyRewards& daily = Start();
  EXPECT_EQ(newDays, 0);
  EXPECT_EQ(StoredDay(), 20811);
  clock->now += 2 * kDay;  // back on the stored day
  daily.CheckForNewDay();
  // Reaching the stored day again is not enough; the day has to be later than it.
  EXPECT_EQ(newDays, 0);
  clock->now += kDay;
  daily.CheckForNewDay();
  EXPECT_EQ(newDays, 1);
}

TEST_F(DailyRewardsTest, TheDayIsThePlayersLocalCalendarDay) {
  clock->now = kChristmasEve + 23 * kHour + 30 * 60;  // 23:30 UTC
  DailyRewards& daily = Start();
  // Travelling an hour east makes it 00:30 of the next day there.
  clock->offset = kHour;
  daily.CheckForNewDay();
  EXPECT_EQ(newDays, 1);
  // Back west it is the day before again: nothing moves back or forward.
  clock->offset = 0;
  daily.CheckForNewDay();
  EXPECT_EQ(newDays, 1);
  // The later day stays stored after the trip back, so crossing the same midnight again would not
  // count twice.
  EXPECT_EQ(StoredDay(), 20812);
}

TEST_F(DailyRewardsTest, WhileRunningMidnightIsNoticedWithinASecond) {
  // Two seconds before midnight; the jump of three below lands on 00:00:01.
  clock->now = kChristmasEve + kDay - 2;
  Start();
  clock->now += 3;
  // The component looks at the clock about once a second, so 49 frames are too few and two more
  // reach 1.02 seconds.
  for (int frame = 0; frame < 49; ++frame) engine.Frame();  // 0.98 s of frames
  EXPECT_EQ(newDays, 0);
  engine.RunFrames(2);
  EXPECT_EQ(newDays, 1);
}

TEST_F(DailyRewardsTest, TheCountdownRunsToTheNextLocalMidnight) {
  struct Case {
    std::int64_t utcSecondsOfDay;
    std::int64_t offset;
    std::int64_t left;
    const char* text;
  };
  // Exactly at midnight a whole day is left, shown as 24:00:00 and not as zero. At 01:00:01 it is
  // 86400 - 3601 = 82799 seconds, or 22:59:59.
  const Case cases[] = {
      {23 * kHour + 59 * 60 + 30, 0, 30, "00:00:30"},
      {0, 0, kDay, "24:00:00"},
      {12 * kHour, 0, 12 * kHour, "12:00:00"},
      {12 * kHour, -5 * kHour, 17 * kHour, "17:00:00"},                     // 07:00 five hours west
      {22 * kHour, 5 * kHour + 30 * 60, 20 * kHour + 30 * 60, "20:30:00"},  // 03:30 of the next day east
      {1 * kHour + 1, 0, 23 * kHour - 1, "22:59:59"},
  };
  DailyRewards& daily = Start();
  for (const Case& c : cases) {
    clock->now = kChristmasEve + c.utcSecondsOfDay;
    clock->offset = c.offset;
    SCOPED_TRACE(c.text);
    EXPECT_EQ(daily.TimeUntilNextDay(), c.left);
    EXPECT_EQ(daily.FormattedTimeUntilNextDay(), c.text);
  }
}

}  // namespace
}  // namespace sdk
