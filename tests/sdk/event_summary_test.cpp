/*
 * Checks how a log of one JSON object per line becomes an EventSummary, and how that summary comes
 * out as text and as JSON. Small builders make the log lines, Summarise streams them into
 * SummariseEvents, and the expectations cover totals, counts per event name, the level funnel and
 * the ad figures. One test has AnalyticsService write the log instead, which holds writer and
 * reader to the same line format.
 */
#include "sdk/analytics/event_summary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/loop/engine.h"
#include "sdk/analytics/analytics_service.h"
#include "testkit/temp_dir.h"

namespace sdk {
namespace {

EventSummary Summarise(const std::string& text) {
  std::istringstream in(text);
  return SummariseEvents(in);
}

// Builds one line whose event name repeats the status and level fields: "Start" and "level2" give
// "progression:Start:Episode1:level2". The seq stays 1, and the tests still expect repeated lines
// to count separately.
std::string Progression(const char* status, const char* level) {
  return std::string(R"({"seq":1,"kind":"progression","event":"progression:)") + status + ":Episode1:" + level +
         R"(","status":")" + status + R"(","progression":["Episode1",")" + level + "\"]}\n";
}

TEST(EventSummary, CountsEventsAndBuildsTheFunnelInLevelOrder) {
  // Six progression lines and two design lines make the 8 events. The raw string opens with a line
  // break, which adds a blank line that must count neither as an event nor as malformed.
  const std::string log = Progression("Start", "level10") + Progression("Start", "level2") +
                          Progression("Fail", "level2") + Progression("Start", "level2") +
                          Progression("Complete", "level2") + Progression("Start", "level9") + R"(
{"seq":7,"kind":"design","event":"GamePlay:PlayPressed"}
{"seq":8,"kind":"design","event":"GamePlay:PlayPressed"}
)";
  const EventSummary summary = Summarise(log);

  EXPECT_EQ(summary.events, 8u);
  EXPECT_EQ(summary.malformed, 0u);
  EXPECT_EQ(summary.counts.at("GamePlay:PlayPressed"), 2u);
  EXPECT_EQ(summary.counts.at("progression:Start:Episode1:level2"), 2u);
  ASSERT_EQ(summary.levels.size(), 3u);
  // Levels sort by their number: level10 is first in the log and would precede level2 as plain
  // text, yet it must end up last.
  EXPECT_EQ(summary.levels[0].level, "Episode1:level2");
  EXPECT_EQ(summary.levels[0].started, 2u);
  EXPECT_EQ(summary.levels[0].completed, 1u);
  EXPECT_EQ(summary.levels[0].failed, 1u);
  EXPECT_EQ(summary.levels[1].level, "Episode1:level9");
  EXPECT_EQ(summary.levels[2].level, "Episode1:level10");
  EXPECT_EQ(summary.levels[2].started, 1u);
}

TEST(EventSummary, MalformedLinesAreCountedAndSkippedBlankLinesIgnored) {
  // Eight lines are broken in different ways: no JSON, a cut-off object, an array, a missing
  // event, a numeric event, an unknown status, an empty progression and a missing one. The last
  // line is good but has no line break after it, and must still be read.
  const std::string log = R"(
not json at all
{"seq":1,"kind":"des
["design","GamePlay:PlayPressed"]
{"seq":2,"kind":"design"}
{"seq":3,"kind":"design","event":7}
{"seq":4,"kind":"progression","event":"p","status":"Paused","progression":["E","l1"]}
{"seq":5,"kind":"progression","event":"p","status":"Start","progression":[]}
{"seq":6,"kind":"progression","event":"p","status":"Start"}
)" + std::string(" \t \n") +
                          R"({"seq":7,"kind":"design","event":"GamePlay:NitroPressed"})";
  const EventSummary summary = Summarise(log);
  EXPECT_EQ(summary.malformed, 8u);
  EXPECT_EQ(summary.events, 1u);
  // The three bad progression lines carry the event "p"; a single key here shows that a rejected
  // line leaves no count behind.
  EXPECT_EQ(summary.counts.size(), 1u);
  EXPECT_TRUE(summary.levels.empty());
}

TEST(EventSummary, ReadsWhatTheServiceWrites) {
  test_support::TempDir temp;
  engine::Engine engine;
  std::ofstream(temp.path() / "remote.json") << "{}";
  {
    AnalyticsService service({.dataDir = temp.path(), .remoteConfig = temp.path() / "remote.json"});
    service.Initialize();
    service.NewProgressionEvent(ProgressionStatus::Start, "Episode1", "level1");
    service.NewProgressionEvent(ProgressionStatus::Complete, "Episode1", "level1");
    service.NewAdEvent(AdAction::Show, AdType::Interstitial, "admob", "InterstitialPlacement");
  }
  // The service's block has ended, so the log is read only after its destructor has run.
  std::ifstream in(EventLog::FileIn(temp.path()));
  const EventSummary summary = SummariseEvents(in);
  EXPECT_EQ(summary.events, 3u);
  EXPECT_EQ(summary.malformed, 0u);
  ASSERT_EQ(summary.levels.size(), 1u);
  EXPECT_EQ(summary.levels[0].started, 1u);
  EXPECT_EQ(summary.levels[0].completed, 1u);
  // The key holds action, ad type and placement; the "admob" argument is not part of it.
  EXPECT_EQ(summary.counts.at("ad:Show:Interstitial:InterstitialPlacement"), 1u);
}

TEST(EventSummary, TextAndJsonShowTheSameFigures) {
  const EventSummary summary = Summarise(Progression("Start", "level1") + Progression("Start", "level1") +
                                         Progression("Fail", "level1") + "garbage\n");
  const std::string text = FormatSummary(summary);
  EXPECT_NE(text.find("3 events, 1 malformed line skipped"), std::string::npos);
  EXPECT_NE(text.find("       2  progression:Start:Episode1:level1\n"), std::string::npos);
  EXPECT_NE(text.find("Episode1:level1         2          0       1\n"), std::string::npos);
  // Most frequent first.
  EXPECT_LT(text.find("progression:Start"), text.find("progression:Fail"));

  const auto json = SummaryJson(summary);
  EXPECT_EQ(json["events"], 3);
  EXPECT_EQ(json["malformed"], 1);
  EXPECT_EQ(json["counts"]["progression:Fail:Episode1:level1"], 1);
  // By name Fail would come first, so Start in front shows that the JSON is ordered by count, 2
  // before 1.
  EXPECT_EQ(json["counts"].begin().key(), "progression:Start:Episode1:level1");
  ASSERT_EQ(json["levels"].size(), 1u);
  EXPECT_EQ(json["levels"][0],
            (nlohmann::ordered_json{{"level", "Episode1:level1"}, {"started", 2}, {"completed", 0}, {"failed", 1}}));
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// Without a reason the noAdReason field is left out altogether, not written as empty.
std::string Ad(const char* action, const char* placement, const char* reason = nullptr) {
  std::string line = std::string(R"({"seq":1,"kind":"ad","event":"ad:)") + action + ":" + placement +
                     R"(","action":")" + action + R"(","adType":"Interstitial","sdk":"admob","placement":")" +
                     placement + "\"";
  if (reason) line += std::string(R"(,"noAdReason":")") + reason + "\"";
  return line + "}\n";
}

TEST(EventSummary, AdsAreCountedPerPlacementWithFailuresByReason) {
  const std::string log = Ad("Request", "RewardedPlacemnet") + Ad("Request", "RewardedPlacemnet") +
                          Ad("Loaded", "RewardedPlacemnet") + Ad("RewardReceived", "RewardedPlacemnet") +
                          Ad("FailedShow", "RewardedAd", "Offline") + Ad("FailedShow", "RewardedAd", "Offline") +
                          Ad("FailedShow", "RewardedAd", "NoFill") + Ad("Show", "InterstitialPlacement") +
                          R"({"seq":9,"kind":"ad","event":"ad:broken"})"
                          "\n";
  const EventSummary summary = Summarise(log);
  EXPECT_EQ(summary.malformed, 1u) << "an ad line without its action or placement";
  ASSERT_EQ(summary.ads.size(), 3u);
  // Placements come out in name order: RewardedPlacemnet is first in the log but last here, after
  // RewardedAd.
  EXPECT_EQ(summary.ads[0].placement, "InterstitialPlacement");
  EXPECT_EQ(summary.ads[0].shows, 1u);
  EXPECT_EQ(summary.ads[1].placement, "RewardedAd");
  EXPECT_EQ(summary.ads[1].failures, (std::map<std::string, std::uint64_t>{{"NoFill", 1}, {"Offline", 2}}));
  EXPECT_EQ(summary.ads[2].requests, 2u);
  EXPECT_EQ(summary.ads[2].loads, 1u);
  EXPECT_EQ(summary.ads[2].rewards, 1u);
  const std::string text = FormatSummary(summary);
  EXPECT_NE(text.find("NoFill 1, Offline 2"), std::string::npos) << text;
  EXPECT_EQ(SummaryJson(summary)["ads"][1]["failures"]["Offline"], 2);
}

}  // namespace
}  // namespace sdk
