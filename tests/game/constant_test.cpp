/*
 * Checks values and helpers the whole game shares: the starting flags, the internet query under
 * its two spellings, and the conversion between times and RFC 1123 text. The flags are
 * process-wide, so the first test holds only while nothing run earlier in the same process has
 * changed them. The network test drives a shared reachability value and ends by setting it to the
 * local network. The date tests send one table through both directions, then feed the parser text
 * it must refuse, where it answers with the current time instead of an error.
 */
#include "game/save/constant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/device/network.h"

namespace game {
namespace {

using namespace std::chrono;
using engine::Network;
using engine::NetworkReachability;

TEST(Constant, FlagsStartAtTheirDefaults) {
  // Before remote configuration arrives the ad gates are open and analytics events are sent.
  EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
  EXPECT_TRUE(Constant::canShowGARemoteLoadingAd);
  EXPECT_TRUE(Constant::forceShowOnLowMemory);
  EXPECT_FALSE(Constant::ifUserGeoIsCN);

  EXPECT_TRUE(Constant::noAdCriticalMem);
  EXPECT_TRUE(Constant::inventory_rv);
  EXPECT_FALSE(Constant::canShowAlternateIAdGARemote);
  EXPECT_FALSE(Constant::showCPAd);
  EXPECT_EQ(Constant::AIDifficultyIncrease, 0);
  EXPECT_EQ(Constant::AI_Noise_Hearing, 1.f);
  EXPECT_FALSE(Constant::isAdmobInitialized);
  EXPECT_FALSE(Constant::onLoadingLoadFlag);
  EXPECT_FALSE(Constant::canBlockAppOpenAd);
  EXPECT_EQ(Constant::PlacementforAds, "");
  EXPECT_FALSE(Constant::isLowEndDevice);
  // This value means no override: a race camera built while it holds keeps its default far plane.
  EXPECT_EQ(Constant::explicitPlayerCameraFar, -100.f);
  EXPECT_EQ(Constant::explicitSecondaryCameraFar, -100.f);
  EXPECT_FALSE(Constant::isComingFromSplash);
}

TEST(Constant, InternetIsReachableThroughCarrierDataOrALocalNetwork) {
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true},
  };
  for (const auto& [reachability, reachable] : cases) {
    // The enum is cast because a scoped enum does not convert to a printable number by itself.
    SCOPED_TRACE(static_cast<int>(reachability));
    Network::SetReachability(reachability);
    EXPECT_EQ(Constant::isInternetReachable(), reachable);
    EXPECT_EQ(Constant::IsInternetReacheable(), reachable);
  }
  Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

struct DateCase {
  sys_time<milliseconds> moment;
  const char* text;
};

TEST(Constant, DateTimesConvertToRfc1123TextAndBack) {
  const DateCase cases[] = {
      {sys_days{1970y / January / 1}, "Thu, 01 Jan 1970 00:00:00 GMT"},
      // Parts of a second are dropped, also before 1970 where dropping means rounding down.
      {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "Thu, 29 Feb 2024 23:59:59 GMT"},
      {sys_days{1970y / January / 1} - 500ms, "Wed, 31 Dec 1969 23:59:59 GMT"},
      {sys_days{2000y / February / 29}, "Tue, 29 Feb 2000 00:00:00 GMT"},
      {sys_days{2023y / November / 14} + 22h + 13min + 20s, "Tue, 14 Nov 2023 22:13:20 GMT"},
      {sys_days{1677y / September / 22}, "Wed, 22 Sep 1677 00:00:00 GMT"},
      {sys_days{2262y / April / 11} + 23h + 47min + 16s, "Fri, 11 Apr 2262 23:47:16 GMT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Constant::ConvertDateTimeToString(c.moment), c.text);
    // The floor matters before 1970: -500 ms becomes -1 s, which is 23:59:59, while cutting
    // towards zero would give midnight of 1 January. The 1677 and 2262 rows lie just inside what a
    // signed 64-bit count of nanoseconds around 1970 can hold.
    EXPECT_EQ(Constant::ConverStringToDateTime(c.text), floor<seconds>(c.moment));
  }
}

TEST(Constant, DayAndMonthNamesParseWhateverTheirCase) {
  EXPECT_EQ(Constant::ConverStringToDateTime("THU, 01 JAN 1970 00:00:00 gmt"), sys_days{1970y / January / 1});
  EXPECT_EQ(Constant::ConverStringToDateTime("sat, 31 dec 2022 12:00:00 Gmt"), sys_days{2022y / December / 31} + 12h);
}

TEST(Constant, TextNotInRfc1123FormGivesTheCurrentTime) {
  // Several rows end in a blank that makes up for a missing character, keeping the valid length of
  // 29, so a length check alone cannot refuse them. The weekday of "Wed, 29 Feb 2023" is that of 1
  // March 2023, which catches a parser that rolls the day over.
  const char* const malformed[] = {
      "",
      "not a date",
      "Thu, 01 Jan 1970 00:00:00 GMT ",
      " Thu, 01 Jan 1970 00:00:00 GMT",
      "Thu, 01 Jan 1970 00:00:00 UTC",
      "Thu 01 Jan 1970 00:00:00 GMT ",
      "Thu, 1 Jan 1970 00:00:00 GMT ",
      "Thu, 01 Jan 1970 0:00:00 GMT ",
      "Thu, 01-Jan-1970 00:00:00 GMT",
      "Thu, 01 Jan 1970 00.00.00 GMT",
      "Thursday, 01 Jan 1970 00:00:00 GMT",
      "Fri, 01 Jan 1970 00:00:00 GMT",
      "Thu, 01 Jnu 1970 00:00:00 GMT",
      "Xyz, 01 Jan 1970 00:00:00 GMT",
      "Thu, 32 Jan 1970 00:00:00 GMT",
      "Thu, 00 Jan 1970 00:00:00 GMT",
      "Wed, 29 Feb 2023 00:00:00 GMT",
      "Thu, 01 Jan 1970 24:00:00 GMT",
      "Thu, 01 Jan 1970 00:60:00 GMT",
      "Thu, 01 Jan 1970 00:00:60 GMT",
      "Thu, +1 Jan 1970 00:00:00 GMT",
      "Sat, 01 Jan 0000 00:00:00 GMT",
      "Sat, 12 Apr 2262 00:00:00 GMT",
      "Tue, 21 Sep 1677 00:00:00 GMT",
      "Fri, 31 Dec 9999 23:59:59 GMT",
      "Thu, 01 Jan 1970 00:00:00 GMT\n",
      "Thu,\t01 Jan 1970 00:00:00 GMT",
  };
  for (const char* text : malformed) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    // The fallback is bracketed by two clock readings, since its exact value cannot be known. It
    // has to keep the clock's fraction of a second: cut to whole seconds it would usually fall
    // below the first reading.
    const auto before = system_clock::now();
    const auto parsed = Constant::ConverStringToDateTime(text);
    const auto after = system_clock::now();
    EXPECT_GE(parsed, before);
    EXPECT_LE(parsed, after);
  }
}

}  // namespace
}  // namespace game
