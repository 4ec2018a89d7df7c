/*
 * Runs the analytics service against a temporary folder and checks both of its sides: the event
 * log, one JSON line per event, and the remote configuration read from a file. Initialize has to
 * come before either side works. Log tests read the file back from disk, and failure tests also
 * count the lines written to the engine's log. Time comes from the test engine's frames of 0.02
 * seconds, so delays and timers are exact without waiting.
 */
#include "sdk/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "testkit/temp_dir.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using nlohmann::json;

// A missing file gives no lines. A last line without a line break is still returned, which the
// torn-line test relies on.
std::vector<std::string> RawLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<json> Events(const fs::path& dataDir) {
  std::vector<json> events;
  // With exceptions off, a line that does not parse becomes a discarded value, so the result keeps
  // one entry for each line of the file.
  for (const auto& line : RawLines(EventLog::FileIn(dataDir))) events.push_back(json::parse(line, nullptr, false));
  return events;
}

// Replaces the file's old contents. The temporary stream closes at the end of the statement, so
// the text is on disk before a service opens the file.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  fs::path dir() const { return temp.path(); }
  fs::path configFile() const { return temp.path() / "remote.json"; }

  // A service on the temp folder whose configuration file holds `config`.
  AnalyticsService Started(const std::string& config = R"({"values": {}})") {
    // Only the configuration is rewritten. The event log stays, so calling Started again in one
    // test acts as the next run of the game.
    WriteFile(configFile(), config);
    AnalyticsService service({.dataDir = dir(), .remoteConfig = configFile()});
    service.Initialize();
    return service;
  }

  test_support::TempDir temp;
  engine::Engine engine;
};

TEST_F(AnalyticsServiceTest, EachEventIsOneNumberedJsonLineWithItsFields) {
  AnalyticsService service = Started();
  // Five frames of 0.02 seconds give the gameTime of 0.1 that every event is checked for below.
  engine.RunFrames(5);
  service.NewDesignEvent("GamePlay:PlayPressed");
  service.NewProgressionEvent(ProgressionStatus::Start, "Episode1", "level3");
  service.NewProgressionEvent(ProgressionStatus::Fail, "Nitro");
  service.NewResourceEvent(ResourceFlowType::Sink, "cash", 250.5f, "upgrade", "speed");
  service.NewAdEvent(AdAction::Loaded, AdType::RewardedVideo, "admob", "RewardedPlacemnet");
  service.NewAdEvent(AdAction::FailedShow, AdType::Interstitial, "admob", "InterstitialPlacement", AdError::NoFill);

  const auto events = Events(dir());
  ASSERT_EQ(events.size(), 6u);
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(events[i].is_object());
    // Numbering starts at 1 in a new log.
    EXPECT_EQ(events[i]["seq"], i + 1);
    EXPECT_TRUE(std::regex_match(events[i]["time"].get<std::string>(), utc));
    EXPECT_NEAR(events[i]["gameTime"].get<double>(), 0.1, 1e-4);
  }
  EXPECT_EQ(events[0]["kind"], "design");
  EXPECT_EQ(events[0]["event"], "GamePlay:PlayPressed");
  // The event name joins the kind and its parts with colons, while the parts are also kept as
  // separate fields. A design event keeps its name without a prefix.
  EXPECT_EQ(events[1]["event"], "progression:Start:Episode1:level3");
  EXPECT_EQ(events[1]["status"], "Start");
  EXPECT_EQ(events[1]["progression"], json::array({"Episode1", "level3"}));
  // A progression with one level gives an array of one, not one padded with empty names.
  EXPECT_EQ(events[2]["progression"], json::array({"Nitro"}));
  EXPECT_EQ(events[3]["event"], "resource:Sink:cash:upgrade:speed");
  EXPECT_EQ(events[3]["amount"], 250.5);
  EXPECT_EQ(events[4]["event"], "ad:Loaded:RewardedVideo:RewardedPlacemnet");
  EXPECT_EQ(events[4]["sdk"], "admob");
  // The reason is written only when an error was passed, so its absence is different from an empty
  // value.
  EXPECT_FALSE(events[4].contains("noAdReason"));
  EXPECT_EQ(events[5]["adType"], "Interstitial");
  EXPECT_EQ(events[5]["noAdReason"], "NoFill");
}

TEST_F(AnalyticsServiceTest, NamesThatAreNotUtf8AreStillRecorded) {
  AnalyticsService service = Started();
  // The bytes 0xFF and 0xFE never occur in UTF-8, and the JSON library by default throws when it
  // writes such a string. The event must still come out as a line that parses.
  service.NewDesignEvent("GamePlay:\xff\xfe");
  const auto events = Events(dir());
  ASSERT_EQ(events.size(), 1u);
  // Only the readable start is checked; what takes the place of the bad bytes is left open.
  EXPECT_EQ(events[0]["event"].get<std::string>().rfind("GamePlay:", 0), 0u);
}

TEST_F(AnalyticsServiceTest, NumberingContinuesAcrossRunsAndPastATornLastLine) {
  // The temporary service is gone at the end of the statement, so the next one has to find its
  // number in the file.
  Started().NewDesignEvent("A");
  {
    AnalyticsService second = Started();
    second.NewDesignEvent("B");
    second.NewDesignEvent("C");
  }
  // A power loss in the middle of a write leaves the start of a line.
  std::ofstream(EventLog::FileIn(dir()), std::ios::app) << R"({"seq":4,"kind":"des)";
  Started().NewDesignEvent("D");

  const auto lines = RawLines(EventLog::FileIn(dir()));
  ASSERT_EQ(lines.size(), 5u);
  // The torn line is left as it was, and the new event starts on a line of its own instead of
  // being glued to it.
  EXPECT_EQ(lines[3], R"({"seq":4,"kind":"des)");
  const auto last = json::parse(lines[4]);
  // A, B and C took 1 to 3. The torn event was never complete, so its 4 is given out again.
  EXPECT_EQ(last["seq"], 4);
  EXPECT_EQ(last["event"], "D");
}

// The next number is found at the log's tail, behind lines too long to be events, and a tail without
// any number is not read further back than a few megabytes: numbering then starts afresh.
TEST_F(AnalyticsServiceTest, TheNumberingIsFoundInTheTailOfTheLog) {
  const std::string longLine(200 * 1024, 'x');
  const std::string garbage(5 * 1024 * 1024, 'y');
  struct Case {
    std::string name;
    std::string log;
    std::uint64_t next;
  };
  // Log contents and the number the next event must get. The first two hide 41 behind 200 KiB of
  // text, with and without a closing line break, and still give 42. The two with 5 MiB after or
  // instead of a number give 1.
  const std::vector<Case> cases = {
      {"behind a long line", "{\"seq\":41}\n" + longLine + "\n", 42},
      {"behind a long torn line", "{\"seq\":41}\n" + longLine, 42},
      {"at the very start of the file", "{\"seq\":7}\n", 8},
      {"only far back", "{\"seq\":41}\n" + garbage + "\n", 1},
      {"in one line of many megabytes", garbage, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the log, so no case sees the numbers of the one before.
    WriteFile(EventLog::FileIn(dir()), c.log);
    Started().NewDesignEvent("next");
    const std::vector<json> events = Events(dir());
    ASSERT_FALSE(events.empty());
    // Filler lines are in the list as discarded values, so only the last entry is looked at. It
    // can hold a number only if the event got its own line, even after filler without a line
    // break.
    EXPECT_EQ(events.back()["seq"], c.next);
  }
}

// Numbers never wrap back to ones the log already holds.
TEST_F(AnalyticsServiceTest, ALogAtTheLastSequenceNumberTakesNoMoreEvents) {
  // This is 2^64 - 1, the largest 64-bit unsigned value; adding one would wrap to 0.
  WriteFile(EventLog::FileIn(dir()), "{\"seq\":18446744073709551615}\n");
  // Capturing starts before the service does, so the message counts whether it comes at startup or
  // with the first event. Two refused events must still give one line.
  LogCapture log(LogCapture::Channel::Engine);
  AnalyticsService service = Started();
  service.NewDesignEvent("A");
  service.NewDesignEvent("B");
  EXPECT_EQ(RawLines(EventLog::FileIn(dir())).size(), 1u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("sequence numbers are used up"), std::string::npos) << log.lines()[0];
}

TEST_F(AnalyticsServiceTest, AFolderThatCannotBeCreatedCostsOneLineAndNothingElse) {
  WriteFile(dir() / "plain_file", "");
  // A folder cannot be made below a plain file, whatever the user's rights, so this fails even for
  // an administrator.
  const fs::path blocked = dir() / "plain_file" / "data";
  WriteFile(configFile(), R"({"values": {"k": "v"}})");
  LogCapture log(LogCapture::Channel::Engine);
  AnalyticsService service({.dataDir = blocked, .remoteConfig = configFile()});
  service.Initialize();
  // Three events and a stopped timer all need the log, yet the single line about the folder must
  // be the only message.
  for (int i = 0; i < 3; ++i) service.NewDesignEvent("GamePlay:PlayPressed");
  service.StartTimer("t");
  service.StopTimer("t");

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(blocked.string()), std::string::npos);
  // Remote configuration does not depend on the event log.
  EXPECT_TRUE(service.IsRemoteConfigsReady());
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("k", "DefaultValue"), "v");
}

TEST_F(AnalyticsServiceTest, AFileThatRefusesWritesIsReportedOnce) {
  // The Linux device /dev/full opens normally but fails each write as if the disk were full. The
  // link puts it where the service expects its log.
  fs::create_symlink("/dev/full", EventLog::FileIn(dir()));
  AnalyticsService service = Started();
  // Capturing starts after Initialize, so the one line counted here comes from the failed writes.
  LogCapture log(LogCapture::Channel::Engine);
  for (int i = 0; i < 3; ++i) service.NewDesignEvent("GamePlay:PlayPressed");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("events.jsonl"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, AConfigurationThatBreaksTheFormatIsNeverServed) {
  // Each text breaks one rule. Several also hold a proper app_open_ad value, which shows that a
  // file is rejected as a whole: one number among the values keeps the valid entry from being
  // served as well.
  const std::pair<const char*, const char*> cases[] = {
      {"not JSON", R"({"values": {"app_open_ad": "TRUE",)"},
      {"a number value", R"({"values": {"app_open_ad": "TRUE", "ad_frqncy_delay": 10}})"},
      {"a boolean value", R"({"values": {"app_open_ad": true}})"},
      {"values not an object", R"({"values": ["app_open_ad"]})"},
      {"negative delay", R"({"delaySeconds": -1, "values": {"app_open_ad": "TRUE"}})"},
      {"not an object", R"(["app_open_ad"])"},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    LogCapture log(LogCapture::Channel::Engine);
    AnalyticsService service = Started(text);
    // Gives a rejected configuration 0.2 seconds in which it could wrongly arrive.
    engine.RunFrames(10);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(configFile().string()), std::string::npos);
    EXPECT_FALSE(service.IsRemoteConfigsReady());
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("app_open_ad", "DefaultValue"), "DefaultValue");
  }
}

TEST_F(AnalyticsServiceTest, AMissingConfigurationFileIsReportedAndNeverServed) {
  LogCapture log(LogCapture::Channel::Engine);
  // The log folder is usable here, so the one message can only be about the configuration.
  AnalyticsService service({.dataDir = dir(), .remoteConfig = dir() / "absent.json"});
  service.Initialize();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("absent.json"), std::string::npos);
  EXPECT_FALSE(service.IsRemoteConfigsReady());
}

TEST_F(AnalyticsServiceTest, ValuesAreTextAndUndefinedKeysGiveTheDefault) {
  AnalyticsService service =
      Started(R"({"values": {"ad_frqncy_delay": "10", "empty": ""}, "abTestingId": "ab1", "abTestingVariantId": "B"})");
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("ad_frqncy_delay", "DefaultValue"), "10");
  // A key that is present with an empty value is defined, so the caller's default must not replace
  // it.
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("empty", "DefaultValue"), "");
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("UserGeo", "DefaultValue"), "DefaultValue");
  EXPECT_EQ(service.ABTestingId(), "ab1");
  EXPECT_EQ(service.ABTestingVariantId(), "B");
}

// A counter outside the fixture, because the callback is a plain function and cannot capture
// anything. A test that uses it must reset it first.
int told = 0;
void CountArrival() { ++told; }

TEST_F(AnalyticsServiceTest, ConfigurationArrivesAfterItsDelayInRealTimeEvenWhilePaused) {
  told = 0;
  AnalyticsService service = Started(R"({"delaySeconds": 0.3, "values": {"k": "v"}})");
  service.OnRemoteConfigsUpdated(&CountArrival);
  // The same function is registered twice but must be called once, as the count of 1 below shows.
  service.OnRemoteConfigsUpdated(&CountArrival);
  // Stops game time. The frames still advance real time, which the delay is measured in.
  engine::Time::SetTimeScale(0.f);
  engine.RunFrames(14);  // 0.28 s
  EXPECT_FALSE(service.IsRemoteConfigsReady());
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("k", "DefaultValue"), "DefaultValue");
  EXPECT_EQ(told, 0);
  // Sixteen frames make 0.32 seconds, past the delay of 0.3.
  engine.RunFrames(2);
  EXPECT_TRUE(service.IsRemoteConfigsReady());
  // Asking again must keep the answer and must not notify the listener a second time.
  EXPECT_TRUE(service.IsRemoteConfigsReady());
  EXPECT_EQ(service.GetRemoteConfigsValueAsString("k", "DefaultValue"), "v");
  EXPECT_EQ(told, 1);
  // The scale is set through a static call, not on this fixture, so it is put back to normal.
  engine::Time::SetTimeScale(1.f);
}

TEST_F(AnalyticsServiceTest, TimersMeasureRealTimeAndRecordOneEvent) {
  AnalyticsService service = Started();
  service.StartTimer("RewardedPlacemnetTimer");
  engine::Time::SetTimeScale(0.f);
  // 25 frames of 0.02 seconds are 0.5 seconds of real time, while scaled time would show none.
  engine.RunFrames(25);
  engine::Time::SetTimeScale(1.f);
  const auto seconds = service.StopTimer("RewardedPlacemnetTimer");
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, 0.5f, 1e-4f);
  // The first stop removes the timer. A second stop, or one for an unknown name, returns nothing
  // and records nothing, so the log below holds one event.
  EXPECT_FALSE(service.StopTimer("RewardedPlacemnetTimer").has_value());
  EXPECT_FALSE(service.StopTimer("NeverStarted").has_value());

  const auto events = Events(dir());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "timer:RewardedPlacemnetTimer");
  EXPECT_NEAR(events[0]["seconds"].get<double>(), 0.5, 1e-4);
}

TEST_F(AnalyticsServiceTest, NothingIsRecordedOrServedBeforeInitialize) {
  WriteFile(configFile(), R"({"values": {"k": "v"}})");
  AnalyticsService service({.dataDir = dir(), .remoteConfig = configFile()});
  service.NewDesignEvent("Early");
  EXPECT_FALSE(service.IsRemoteConfigsReady());
  // The early event does not even create the file.
  EXPECT_FALSE(fs::exists(EventLog::FileIn(dir())));
  service.Initialize();
  service.NewDesignEvent("Late");
  const auto events = Events(dir());
  // The early event was dropped, not held back until Initialize.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "Late");
}

}  // namespace
}  // namespace sdk
