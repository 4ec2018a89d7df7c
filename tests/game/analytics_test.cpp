/*
 * Checks how the Analytics component passes game events on to the shared analytics service and
 * turns remote configuration text into process-wide flags. A test writes its values to a
 * configuration file in a temporary folder, points the service at it, and then either sets a
 * single key directly or lets the component's start-up routine poll until the values are ready.
 * Results are read from three places: the event log on disk, the captured log lines and the flags
 * themselves. Since the flags and the service outlive a test, a guard in the fixture restores the
 * flags afterwards.
 */
#include "game/analytics/analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/save/constant.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/analytics/event_summary.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

using engine::LogCapture;
using nlohmann::json;

// Puts back every process-wide value remote configuration can change.
class RemoteTargetsGuard {
 public:
  // The defaults are written out here rather than saved on entry, so they must agree with the
  // values the game starts with. A flag newly tied to a remote key needs a line here too, or its
  // value leaks into the next test.
  ~RemoteTargetsGuard() {
    Constant::ifUserGeoIsCN = false;
    Constant::canShowGARemoteAppOpenAd = true;
    Constant::canShowGARemoteLoadingAd = true;
    Constant::forceShowOnLowMemory = true;
    Constant::noAdCriticalMem = true;
    Constant::canShowAlternateIAdGARemote = false;
    Constant::inventory_rv = true;
    Constant::showCPAd = false;
    Constant::AIDifficultyIncrease = 0;
    Constant::AI_Noise_Hearing = 1.f;
    AdFrequncyManager::COOLDOWN_DURATION = 6.f;
  }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // The shared service on the temp folder, serving `values`; initialised unless an Analytics does it.
  void Serve(const json& values, double delaySeconds = 0.0, bool initialize = true) {
    WriteConfig(json{{"delaySeconds", delaySeconds}, {"values", values}}.dump());
    // Left out when a test wants the component to initialise the service, so that the configured
    // delay counts from that moment.
    if (initialize) sdk::AnalyticsService::Shared().Initialize();
  }
  void WriteConfig(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before the service is given the path. Truncating drops what an earlier case wrote.
    std::ofstream(configFile(), std::ios::trunc) << text;
    sdk::AnalyticsService::Shared().Configure({.dataDir = temp.path(), .remoteConfig = configFile()});
  }
  std::filesystem::path configFile() const { return temp.path() / "remote_config.json"; }

  Analytics& CreateAnalytics() {
    object = &engine.scenes().active().CreateGameObject("Analytics");
    return object->AddComponent<Analytics>();
  }

  sdk::EventSummary Sent() const {
    std::ifstream in(sdk::EventLog::FileIn(temp.path()));
    return sdk::SummariseEvents(in);
  }
  std::uint64_t SentCount(const std::string& event) const {
    const auto summary = Sent();
    const auto found = summary.counts.find(event);
    // An event that was not sent has no entry and counts as 0.
    return found == summary.counts.end() ? 0 : found->second;
  }

  // Members are destroyed in reverse order: the engine goes first, then the folder, and the guard
  // last, so nothing the engine does while closing can undo the restored flags.
  RemoteTargetsGuard guard;
  test_support::TempDir temp;
  engine::Engine engine;
  engine::GameObject* object = nullptr;
};

TEST_F(AnalyticsTest, RegionGateDropsDesignProgressionResourceAndPowerUpEventsButNotAdEvents) {
  Serve(json::object());
  Analytics& analytics = CreateAnalytics();
  Constant::ifUserGeoIsCN = true;
  LogCapture log(LogCapture::Channel::Engine);

  analytics.LogDesignEvent("GamePlay:PlayPressed");
  analytics.LogProgressionEvent(sdk::ProgressionStatus::Start, "Episode1", "level1");
  analytics.LogResourceEvent(sdk::ResourceFlowType::Source, "cash", 100.f, "reward", "level");
  analytics.LogPowerupEvent(sdk::ProgressionStatus::Start, "Nitro");
  // The one call that skips the region gate, so it accounts for the single event sent, while the
  // four calls above leave one refusal line each.
  analytics.LogNewAdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial, "admob", "InterstitialPlacement");

  EXPECT_EQ(log.lines(), std::vector<std::string>(4, "ChinaGEO No-NewDesignEvent"));
  const auto sent = Sent();
  EXPECT_EQ(sent.events, 1u);
  EXPECT_EQ(sent.counts.count("ad:Show:Interstitial:InterstitialPlacement"), 1u);
}

TEST_F(AnalyticsTest, EventsPassTheGateWhenTheRegionIsNotBlocked) {
  Serve(json::object());
  Analytics& analytics = CreateAnalytics();
  analytics.LogDesignEvent("GamePlay:PlayPressed");
  analytics.LogProgressionEvent(sdk::ProgressionStatus::Complete, "Episode1", "level4");
  analytics.LogResourceEvent(sdk::ResourceFlowType::Sink, "cash", 50.f, "upgrade", "speed");
  analytics.LogPowerupEvent(sdk::ProgressionStatus::Start, "Nitro");
  const auto sent = Sent();
  EXPECT_EQ(sent.events, 4u);
  EXPECT_EQ(sent.counts.count("GamePlay:PlayPressed"), 1u);
  // Two of the four events carry a progression status, level4 and the power-up, and the summary
  // lists both as levels.
  ASSERT_EQ(sent.levels.size(), 2u);
}

TEST_F(AnalyticsTest, DiagnosticLinesNameTheEvent) {
  Serve(json::object());
  Analytics& analytics = CreateAnalytics();
  LogCapture log(LogCapture::Channel::Game);
  analytics.LogProgressionEvent(sdk::ProgressionStatus::Start, "Episode1", "level3");
  analytics.LogPowerupEvent(sdk::ProgressionStatus::Fail, "Nitro");
  analytics.LogResourceEvent(sdk::ResourceFlowType::Source, "cash", 2.5f, "reward", "level");
  analytics.LogDesignEvent("GamePlay:PlayPressed");
  // Four calls but three lines: a design event that passes the gate writes nothing to this
  // channel.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Velomar: Progression Event Is: Start:Episode1:level3",
                                                   "Velomar: Fail:Nitro:Selected",
                                                   "Velomar: Event is: Source::cash:2.5:reward:level"}));
}

// Two spellings of true are in use: the first five keys want TRUE and the last three want 1. Case,
// a trailing space or a leading zero is enough to make the flag false, and so is an undefined key.
// Each target starts at the opposite of the expected value, so a key that is ignored fails.
TEST_F(AnalyticsTest, FlagKeysAreTrueOnlyForTheirExactText) {
  struct Case {
    const char* key;
    std::optional<std::string> text;  // none: the service does not define the key
    bool* target;
    bool expected;
  };
  const Case cases[] = {
      {"app_open_ad", "TRUE", &Constant::canShowGARemoteAppOpenAd, true},
      {"app_open_ad", "true", &Constant::canShowGARemoteAppOpenAd, false},
      {"app_open_ad", std::nullopt, &Constant::canShowGARemoteAppOpenAd, false},
      {"canShowAdsLowMem", "TRUE", &Constant::forceShowOnLowMemory, true},
      {"canShowAdsLowMem", "True", &Constant::forceShowOnLowMemory, false},
      {"noAdCriticalMem", "TRUE", &Constant::noAdCriticalMem, true},
      {"noAdCriticalMem", std::nullopt, &Constant::noAdCriticalMem, false},
      {"loading_ad", "TRUE", &Constant::canShowGARemoteLoadingAd, true},
      {"loading_ad", "TRUE ", &Constant::canShowGARemoteLoadingAd, false},
      {"AlternateIAd", "TRUE", &Constant::canShowAlternateIAdGARemote, true},
      {"AlternateIAd", "1", &Constant::canShowAlternateIAdGARemote, false},
      {"inventory_rv", "1", &Constant::inventory_rv, true},
      {"inventory_rv", "TRUE", &Constant::inventory_rv, false},
      {"showCPAd", "1", &Constant::showCPAd, true},
      {"showCPAd", "01", &Constant::showCPAd, false},
      {"UserGeo", "0", &Constant::ifUserGeoIsCN, false},
      {"UserGeo", "CN", &Constant::ifUserGeoIsCN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text.value_or("(undefined)"));
    Serve(c.text ? json{{c.key, *c.text}} : json::object());
    *c.target = !c.expected;
    Analytics::SetRemoteConfigsValue(c.key);
    EXPECT_EQ(*c.target, c.expected);
  }
}

// A request logs three lines in order: the key, the flag's new value and the raw text received.
TEST_F(AnalyticsTest, LoggedFlagKeysNameTheirNewValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"inventory_rv", "inventory_rv False"}, {"showCPAd", "showCPAd False"}, {"AlternateIAd", "AlternateIAd False"}};
  for (const auto& [key, line] : cases) {
    SCOPED_TRACE(key);
    Serve(json{{key, "no"}});
    LogCapture log(LogCapture::Channel::Engine);
    Analytics::SetRemoteConfigsValue(key);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{std::string("SetRemoteConfigsValue ") + key, line,
                                                     std::string(key) + "_Value_ no"}));
  }
}

TEST_F(AnalyticsTest, UserGeoOneSendsItsOwnEventThenBlocksTheRest) {
  Serve(json{{"UserGeo", "1"}});
  Analytics& analytics = CreateAnalytics();
  LogCapture log(LogCapture::Channel::Engine);
  Analytics::SetRemoteConfigsValue("UserGeo");
  analytics.LogDesignEvent("GamePlay:PlayPressed");

  EXPECT_TRUE(Constant::ifUserGeoIsCN);
  EXPECT_TRUE(log.Contains("This User is from China"));
  // The blocking event itself arrives once although the gate is closed afterwards, while the
  // design event sent after it is dropped.
  EXPECT_EQ(SentCount("UserGeo:CN:Blocked"), 1u);
  EXPECT_EQ(SentCount("GamePlay:PlayPressed"), 0u);
  EXPECT_EQ(log.lines().back(), "ChinaGEO No-NewDesignEvent");
}

TEST_F(AnalyticsTest, AdCooldownTakesWholeSecondsAndFallsBackToSix) {
  struct Case {
    std::optional<std::string> text;
    float cooldown;
    // An empty list means that the log is not compared for this case.
    std::vector<std::string> lines;
  };
  // Surrounding spaces and a sign are accepted, and a negative number is taken as it is. A
  // fraction, hexadecimal, empty text or a number too large for an int falls back to 6. An
  // undefined key yields the text DefaultValue, which fails to parse, so both complaints appear in
  // its log.
  const Case cases[] = {
      {std::nullopt,
       6.f,
       {"SetRemoteConfigsValue ad_frqncy_delay", "issue in parsing", "ad_frqncy_delay KeyNotFound",
        "ad_frqncy_delay_Value_ DefaultValue"}},
      {"10",
       10.f,
       {"SetRemoteConfigsValue ad_frqncy_delay", "ad_frqncy_delay COOLDOWN_DURATION 10", "ad_frqncy_delay_Value_ 10"}},
      {"10.5", 6.f, {"SetRemoteConfigsValue ad_frqncy_delay", "issue in parsing", "ad_frqncy_delay_Value_ 10.5"}},
      {" +12 ", 12.f, {}},
      {"-3", -3.f, {}},
      {"", 6.f, {}},
      {"99999999999", 6.f, {}},
      {"0x10", 6.f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(undefined)"));
    Serve(c.text ? json{{"ad_frqncy_delay", *c.text}} : json::object());
    // 99 is neither the fallback nor a served value, so a result of 6 proves that the fallback was
    // written and the old value not simply kept.
    AdFrequncyManager::COOLDOWN_DURATION = 99.f;
    LogCapture log(LogCapture::Channel::Engine);
    Analytics::SetRemoteConfigsValue("ad_frqncy_delay");
    EXPECT_EQ(AdFrequncyManager::COOLDOWN_DURATION, c.cooldown);
    if (!c.lines.empty()) {
      EXPECT_EQ(log.lines(), c.lines);
    }
  }
}

// Unlike the cooldown, these two numbers have no fallback and stay at 3 and 2.5 when the text is
// refused. Commas are dropped wherever they stand: 1,000.5 reads as 1000.5, but 0,75 reads as 75
// and not as three quarters. NaN and the overflowing 1e400 are refused as well.
TEST_F(AnalyticsTest, AiNumbersKeepTheirPreviousValueWhenTheTextDoesNotParse) {
  struct Case {
    const char* key;
    const char* text;
    double expected;  // the previous values are 3 and 2.5
    const char* line;
  };
  const Case cases[] = {
      {"AI_Diff_Increase", "7", 7, "AIDifficultyIncrease 7"},
      {"AI_Diff_Increase", " -2 ", -2, "AIDifficultyIncrease -2"},
      {"AI_Diff_Increase", "7.5", 3, "issue in parsing"},
      {"AI_Diff_Increase", "seven", 3, "issue in parsing"},
      {"AI_Noise_Hearing", "0.75", 0.75, "AI_Noise_Hearing 0.75"},
      {"AI_Noise_Hearing", "1,000.5", 1000.5, "AI_Noise_Hearing 1000.5"},
      {"AI_Noise_Hearing", "2e-1", 0.2, "AI_Noise_Hearing 0.2"},
      {"AI_Noise_Hearing", "0,75", 75, "AI_Noise_Hearing 75"},
      {"AI_Noise_Hearing", "fast", 2.5, "issue in parsing"},
      {"AI_Noise_Hearing", "NaN", 2.5, "issue in parsing"},
      {"AI_Noise_Hearing", "1e400", 2.5, "issue in parsing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    Serve(json{{c.key, c.text}});
    Constant::AIDifficultyIncrease = 3;
    Constant::AI_Noise_Hearing = 2.5f;
    LogCapture log(LogCapture::Channel::Engine);
    Analytics::SetRemoteConfigsValue(c.key);
    const double value =
        std::string_view(c.key) == "AI_Diff_Increase" ? Constant::AIDifficultyIncrease : Constant::AI_Noise_Hearing;
    EXPECT_FLOAT_EQ(value, c.expected);
    // The request, the outcome and the raw text. The size is asserted because the next line
    // indexes into the list.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1], c.line);
  }
}

// The value is still looked up and logged, so an undefined key also reports KeyNotFound before its
// default text.
TEST_F(AnalyticsTest, AnUnknownKeyChangesNothingButStillLogsItsValue) {
  Serve(json{{"mystery", "TRUE"}});
  LogCapture log(LogCapture::Channel::Engine);
  Analytics::SetRemoteConfigsValue("mystery");
  Analytics::SetRemoteConfigsValue("absent");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"SetRemoteConfigsValue mystery", "mystery_Value_ TRUE",
                                                   "SetRemoteConfigsValue absent", "absent KeyNotFound",
                                                   "absent_Value_ DefaultValue"}));
  EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
  EXPECT_FALSE(Constant::canShowAlternateIAdGARemote);
}

// Frames of 1/64 s add up without rounding, so the checks fall exactly on their seconds.
constexpr float kExactFrame = 1.f / 64.f;

// Steps frames until the start-up check has applied the values; the game time it happened at.
std::optional<double> FrameWhenApplied(engine::Engine& engine, const LogCapture& log, double untilSeconds) {
  while (engine::Time::timeAsDouble() < untilSeconds) {
    engine.Frame(kExactFrame);
    // Tested after each frame, so the time returned is that of the very frame in which the values
    // were applied.
    if (log.Contains("IsRemoteConfigsReady true")) return engine::Time::timeAsDouble();
  }
  return std::nullopt;
}

// Keeps the order of the requests and any repeats, so a second pass over the keys would show as a
// longer list.
std::vector<std::string> RequestedKeys(const LogCapture& log) {
  std::vector<std::string> keys;
  const std::string prefix = "SetRemoteConfigsValue ";
  for (const auto& line : log.lines()) {
    if (line.rfind(prefix, 0) == 0) keys.push_back(line.substr(prefix.size()));
  }
  return keys;
}

TEST_F(AnalyticsTest, ConfigurationReadyAfter3Point2SecondsIsAppliedAtThe3Point5Check) {
  // loading_ad and AI_Diff_Increase are served on purpose although the start-up routine does not
  // ask for them; the checks further down expect both to keep their defaults.
  Serve(json{{"app_open_ad", "FALSE"},
             {"AlternateIAd", "TRUE"},
             {"ad_frqncy_delay", "9"},
             {"loading_ad", "FALSE"},
             {"AI_Diff_Increase", "4"}},
        3.2, false);
  // The capture starts before the component exists, so its first lines are included.
  LogCapture log(LogCapture::Channel::Engine);
  CreateAnalytics();
  EXPECT_EQ(Analytics::Instance(), object->GetComponent<Analytics>());

  // The checks at 0.5, 1.5 and 2.5 s find nothing; the flags keep their defaults meanwhile.
  EXPECT_FALSE(FrameWhenApplied(engine, log, 3.5 - kExactFrame).has_value());
  EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
  EXPECT_EQ(AdFrequncyManager::COOLDOWN_DURATION, 6.f);

  const auto appliedAt = FrameWhenApplied(engine, log, 6.0);
  ASSERT_TRUE(appliedAt.has_value());
  // 3.5 s is 224 frames of 1/64 s, a sum without rounding, so exact equality is fair.
  EXPECT_EQ(*appliedAt, 3.5);
  EXPECT_FALSE(Constant::canShowGARemoteAppOpenAd);
  EXPECT_TRUE(Constant::canShowAlternateIAdGARemote);
  EXPECT_EQ(AdFrequncyManager::COOLDOWN_DURATION, 9.f);
  // Undefined keys turn their flags false; keys the check does not request keep their defaults.
  EXPECT_FALSE(Constant::forceShowOnLowMemory);
  EXPECT_TRUE(Constant::canShowGARemoteLoadingAd);
  EXPECT_EQ(Constant::AIDifficultyIncrease, 0);

  EXPECT_EQ(RequestedKeys(log), (std::vector<std::string>{"app_open_ad", "UserGeo", "canShowAdsLowMem", "showCPAd",
                                                          "ad_frqncy_delay", "noAdCriticalMem", "AlternateIAd"}));
  const auto& lines = log.lines();
  const auto told = std::find(lines.begin(), lines.end(), "MyOnRemoteConfigsUpdateFunction");
  ASSERT_NE(told, lines.end());
  // The update callback must be heard before the values are reported as applied, and the next
  // check allows it only once.
  EXPECT_LT(told, std::find(lines.begin(), lines.end(), "IsRemoteConfigsReady true"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "MyOnRemoteConfigsUpdateFunction"), 1);

  // The routine has ended: nothing is read again while the object stays active.
  engine.RunFrames(200);
  // Still the seven keys of the first pass.
  EXPECT_EQ(RequestedKeys(log).size(), 7u);
}

TEST_F(AnalyticsTest, EachActivationReadsTheValuesAgain) {
  Serve(json{{"app_open_ad", "FALSE"}}, 0.0, false);
  CreateAnalytics();
  engine.RunFrames(30);
  EXPECT_FALSE(Constant::canShowGARemoteAppOpenAd);

  // Put back to true by hand, so that only a fresh read of the served FALSE can turn it off again.
  Constant::canShowGARemoteAppOpenAd = true;
  object->SetActive(false);
  engine.RunFrames(30);
  // While the object is inactive no check runs, and the hand-set value survives.
  EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
  object->SetActive(true);
  engine.RunFrames(30);
  EXPECT_FALSE(Constant::canShowGARemoteAppOpenAd);
}

// Reads the configuration the game ships with. A start-up key missing from it would log
// KeyNotFound, and a value changed there without its default changing here fails one of the checks
// below.
TEST_F(AnalyticsTest, TheShippedConfigurationDefinesEveryStartUpKeyAndKeepsTheDefaults) {
  sdk::AnalyticsService::Shared().Configure(
      {.dataDir = temp.path(), .remoteConfig = SLIDE_CONTENT_DIR "/remote_config.json"});
  LogCapture log(LogCapture::Channel::Engine);
  CreateAnalytics();
  engine.RunFrames(100);
  ASSERT_TRUE(log.Contains("IsRemoteConfigsReady true"));
  EXPECT_FALSE(log.Contains("KeyNotFound"));
  EXPECT_FALSE(log.Contains("issue in parsing"));
  EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
  EXPECT_FALSE(Constant::ifUserGeoIsCN);
  EXPECT_TRUE(Constant::forceShowOnLowMemory);
  EXPECT_FALSE(Constant::showCPAd);
  EXPECT_EQ(AdFrequncyManager::COOLDOWN_DURATION, 6.f);
  EXPECT_TRUE(Constant::noAdCriticalMem);
  EXPECT_FALSE(Constant::canShowAlternateIAdGARemote);
}

TEST_F(AnalyticsTest, ABrokenConfigurationLeavesEveryFlagAtItsDefault) {
  // The first text is cut off before its closing braces. The second is valid JSON but holds a
  // boolean where text is expected, and it is rejected just the same.
  const char* broken[] = {"{\"values\": {\"app_open_ad\": \"FALSE\"", R"({"values": {"app_open_ad": false}})"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    WriteConfig(text);
    LogCapture log(LogCapture::Channel::Engine);
    CreateAnalytics();
    engine.RunFrames(300);
    EXPECT_TRUE(Constant::canShowGARemoteAppOpenAd);
    EXPECT_EQ(AdFrequncyManager::COOLDOWN_DURATION, 6.f);
    EXPECT_FALSE(log.Contains("IsRemoteConfigsReady true"));
    // One line in all: the failure does not repeat itself as the frames go on.
    EXPECT_EQ(log.lines().size(), 1u);
    // The component is removed so that the next text meets a new one with its own start-up
    // routine.
    engine::Destroy(*object);
    engine.Frame();
  }
}

TEST_F(AnalyticsTest, InstanceIsClearedWhenTheWrapperIsDestroyed) {
  Serve(json::object());
  Analytics& analytics = CreateAnalytics();
  EXPECT_EQ(Analytics::Instance(), &analytics);
  engine::Destroy(*object);
  engine.Frame();
  // A pointer left behind would send later callers to a destroyed component.
  EXPECT_EQ(Analytics::Instance(), nullptr);
}

}  // namespace
}  // namespace game
