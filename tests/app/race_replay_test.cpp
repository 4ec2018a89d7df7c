// Recorded races played again in this process: a headless race and a person's race in the window
// (its frames of uneven length, loaded from the garage part-way through a session) replay to the same
// result, and the recording carries everything about the player's car that the race depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ad_services.h"
#include "app/race_recorder.h"
#include "app/race_recording.h"
#include "app/race_runner.h"
#include "app/widget_lookup.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/prefs/player_prefs.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "scenes/ad_managers.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"
#include "sdk/ads/ads_config.h"
#include "sdk/analytics/analytics_service.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

using engine::PlayerPrefs;

// Each race and each replay starts from a store of its own, as the commands do.
class RaceReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content_ = new scenes::GameContent(scenes::GameContent::Load()); }
  static void TearDownTestSuite() { delete content_; }

  void SetUp() override {
    ASSERT_TRUE(content_->ok());
    engine::EngineLog::SetQuiet(true);
  }
  void TearDown() override { PlayerPrefs::Close(); }

  void OpenFreshStore() {
    PlayerPrefs::Close();
    stores_.emplace_back(std::make_unique<test_support::TempDir>());
    sdk::AnalyticsService::Shared().Configure({.dataDir = stores_.back()->path()});
    PlayerPrefs::Open(stores_.back()->path());
  }

  RaceRecording RecordRace(int level, uint32_t seed, AutopilotMode mode, float seconds) {
    game::PlayerPref::SetLevelNumber(level - 1);
    RaceRecording recording;
    RaceOptions options;
    options.seed = seed;
    options.maxRaceSeconds = seconds;
    options.reportProgress = false;
    const RaceResult raced = Race(*content_, options, mode, {}, &recording);
    EXPECT_EQ(recording.result, raced);
    return recording;
  }

  RaceResult Replay(const RaceRecording& recording) {
    OpenFreshStore();
    return ReplayRace(*content_, recording);
  }

  static scenes::GameContent* content_;
  std::vector<std::unique_ptr<test_support::TempDir>> stores_;
};

scenes::GameContent* RaceReplayTest::content_ = nullptr;

TEST_F(RaceReplayTest, ARecordedRaceReplaysToTheSameResultAfterASaveAndLoad) {
  for (const AutopilotMode mode : {AutopilotMode::weave, AutopilotMode::fly}) {
    SCOPED_TRACE(static_cast<int>(mode));
    OpenFreshStore();
    const RaceRecording recorded = RecordRace(3, 11, mode, 45.f);
    ASSERT_FALSE(recorded.input.empty());
    EXPECT_GT(recorded.result.raceSeconds, 0.0);

    test_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(SaveRecording(recorded, dir.path() / "race.race", error)) << error;
    const std::optional<RaceRecording> loaded = LoadRecording(dir.path() / "race.race", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->input.entries(), recorded.input.entries());
    EXPECT_EQ(loaded->frameTimes, recorded.frameTimes);
    EXPECT_EQ(loaded->settings, recorded.settings);

    EXPECT_EQ(Replay(*loaded), recorded.result);
    // A second replay in the same process is not thrown off by what the first left behind.
    EXPECT_EQ(Replay(*loaded), recorded.result);
  }
}

// The player's car as raced: another car, bought upgrades, fitted add-ons, no nitro left.
TEST_F(RaceReplayTest, TheRecordingCarriesThePlayersCarAndItsUpgrades) {
  OpenFreshStore();
  PlayerPrefs::SetInt("InitfirstCar", 1);
  PlayerPrefs::SetString("SelectedCarID", "CarType2");
  PlayerPrefs::SetInt("CarType2", 1);
  game::PlayerPref::SetCarSpeed("CarType2", 3.f);
  game::PlayerPref::SetCountForSpeed("CarType2", 4);
  game::PlayerPref::SetCarFlyTimer("CarType2", 2.5f);
  PlayerPrefs::SetString("CarType2SelectedWheels", "wheel_type2");
  game::PlayerPref::SetNitroAvailable(0);
  const RaceRecording recorded = RecordRace(5, 2, AutopilotMode::fly, 40.f);
  for (const char* key : {"SelectedCarID", "CarType2_Speed", "CarType2_counter", "CarType2_FlyTimer",
                          "CarType2SelectedWheels", "NitroAvailable", "levelNumber"}) {
    EXPECT_TRUE(std::any_of(recorded.settings.values.begin(), recorded.settings.values.end(),
                            [key](const StoredSetting& s) { return s.key == key; }))
        << key;
  }
  EXPECT_EQ(Replay(recorded), recorded.result);

  // Without the speed bought for the car the race goes otherwise: the settings are what made it.
  RaceRecording withoutUpgrade = recorded;
  std::erase_if(withoutUpgrade.settings.values, [](const StoredSetting& s) { return s.key == "CarType2_Speed"; });
  EXPECT_NE(Replay(withoutUpgrade).poseHash, recorded.result.poseHash);
}

// What the window does for a person: a session that starts in the garage, frames of uneven length,
// the race scene loaded part-way through; the recorder writes the race down as it goes. With
// `leaveAfter` the race is left for the garage that many frames after its scene came up.
struct Session {
  std::optional<RaceRecording> recorded;
  RaceResult played;      // as the race stood after its last frame
  size_t raceFrames = 0;  // frames that ended with the race's scene up
};

Session PlaySession(const scenes::GameContent& content, std::optional<int> leaveAfter) {
  Session session;
  engine::Engine engine;
  engine::Screen::SetResolution(1280, 720);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  input->SetMousePresent(true);
  RaceRecorder recorder(
      engine, [] { return 424242u; }, [&session](RaceRecording r) { session.recorded = std::move(r); });
  engine.input().SetSource(recorder.Wrap(input));
  scenes::RegisterMenuScenes(engine.scenes(), content.levels, content.shop);
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  engine.scenes().LoadScene("Garage");
  Autopilot pilot(AutopilotMode::weave, *input);
  const auto frame = [&](int k) {
    const float seconds = 1.f / 60.f + 0.004f * std::sin(0.7f * static_cast<float>(k));
    recorder.BeforeFrame(seconds);
    engine.Frame(seconds);
    recorder.AfterFrame();
  };
  int k = 0;
  for (; k < 90; ++k) frame(k);
  engine.scenes().LoadSceneAsync(scenes::kGameplaySceneNames[0]);
  RaceWatch watch(game::PlayerPref::LevelNumber() + 1);
  for (int racing = 0; k < 60 * 120 && !session.recorded; ++k, ++racing) {
    if (leaveAfter && racing == *leaveAfter) engine.scenes().LoadScene("Garage");
    if (game::InGameUI* ui = game::InGameUI::instance) pilot.Drive(*ui);
    frame(k);
    if (game::InGameUI::instance) {
      ++session.raceFrames;
      watch.Observe(engine.clock());
      session.played = watch.Result(engine.clock());
    }
  }
  return session;
}

TEST_F(RaceReplayTest, ARaceRecordedInTheMiddleOfASessionReplaysOnItsOwn) {
  OpenFreshStore();
  game::PlayerPref::SetLevelNumber(6);
  const Session session = PlaySession(*content_, std::nullopt);
  ASSERT_TRUE(session.recorded) << "the race's result panel never came up";
  const RaceRecording& recorded = *session.recorded;
  EXPECT_GT(recorded.clock.frameCount, 90u);
  EXPECT_GT(recorded.clock.time, 1.0);
  EXPECT_EQ(recorded.seed, 424242u);
  EXPECT_TRUE(recorded.mousePresent);
  EXPECT_NE(recorded.result.outcome, "unfinished");
  EXPECT_EQ(recorded.result.poseHash, session.played.poseHash);
  EXPECT_EQ(Replay(recorded), recorded.result);
}

// Leaving for the garage ends the recording with the race's last frame, not the garage's first.
TEST_F(RaceReplayTest, ARaceLeftHalfWayIsRecordedUpToItsLastFrame) {
  OpenFreshStore();
  game::PlayerPref::SetLevelNumber(6);
  const Session session = PlaySession(*content_, 900);
  ASSERT_TRUE(session.recorded) << "leaving the race did not end its recording";
  const RaceRecording& recorded = *session.recorded;
  EXPECT_EQ(recorded.frameTimes.size(), session.raceFrames);
  EXPECT_EQ(recorded.result.outcome, "unfinished");
  EXPECT_GT(recorded.result.raceSeconds, 0.0);
  EXPECT_EQ(recorded.result.poseHash, session.played.poseHash);
  EXPECT_EQ(Replay(recorded), recorded.result);
}

// A crash revived by a rewarded ad, with the shipped ads settings: the recording goes on past the crash
// panel, carries what the ads network drew, and replays to the same race after the revive (here ended
// a few seconds on, as closing the window ends it). Without the ads network the same tap finds no ad,
// and the crash stands.
TEST_F(RaceReplayTest, ARaceRevivedByAnAdReplaysWithTheAdsNetworksDraws) {
  constexpr uint32_t kSeed = 3;
  OpenFreshStore();
  game::PlayerPref::SetLevelNumber(4);
  std::vector<engine::ContentError> errors;
  sdk::AdsConfig shipped = sdk::AdsConfig::Load(std::string(SLIDE_CONTENT_DIR) + "/ads.json", errors);
  ASSERT_TRUE(errors.empty());
  // Even chances, so that the draws decide what the ads do.
  shipped.rewarded.fillRate = shipped.closeBeforeRewardRate = 0.5f;

  std::optional<RaceRecording> recorded;
  bool endedAtTheCrash = false;
  {
    engine::Engine engine;
    engine::Screen::SetResolution(1280, 720);
    auto input = std::make_shared<engine::ScriptedInputSource>();
    RaceRecorder recorder(
        engine, [] { return kSeed; }, [&endedAtTheCrash](RaceRecording) { endedAtTheCrash = true; });
    engine.input().SetSource(recorder.Wrap(input));
    AdServices ads(shipped, kSeed, engine);
    scenes::BuildAdManagers(engine.scenes().active());
    scenes::RegisterGameplayScenes(engine.scenes(), *content_);
    engine.scenes().LoadScene(scenes::kGameplaySceneNames[0]);
    Autopilot crasher(AutopilotMode::fly, *input);
    const auto frame = [&] {
      recorder.BeforeFrame(engine.options().frameStep);
      engine.Frame();
      recorder.AfterFrame();
    };
    const auto crashPanel = [] {
      const game::InGameUI* ui = game::InGameUI::instance;
      return ui && ui->LevelFail.get() && ui->LevelFail.get()->activeInHierarchy();
    };
    for (int i = 0; i < 60 * 120 && !crashPanel(); ++i) {
      if (game::InGameUI* ui = game::InGameUI::instance) crasher.Drive(*ui);
      frame();
    }
    ASSERT_TRUE(crashPanel()) << "the car never crashed";
    crasher.Lift();
    frame();
    const TapAim aim = AimTap(engine.scenes(), "Revive");
    ASSERT_EQ(aim.problem, TapAim::Problem::None);
    input->Push(engine::InputEvent::Down(aim.at));
    frame();
    input->Push(engine::InputEvent::Up(aim.at));
    const auto reviving = [&] { return crashPanel() || engine::Time::timeScale() == 0.f; };
    for (int i = 0; i < 60 * 20 && reviving(); ++i) frame();
    ASSERT_FALSE(crashPanel()) << "the ad's reward did not revive the car";
    for (int i = 0; i < 60 * 3; ++i) frame();
    recorded = recorder.Finish();
  }
  EXPECT_FALSE(endedAtTheCrash) << "a crash panel a revive may still lift does not end the race";
  ASSERT_TRUE(recorded);
  EXPECT_EQ(recorded->result.outcome, "unfinished") << "revived and racing";
  ASSERT_TRUE(recorded->ads);
  EXPECT_FALSE(recorded->ads->draws.empty());

  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(SaveRecording(*recorded, dir.path() / "revive.race", error)) << error;
  const std::optional<RaceRecording> loaded = LoadRecording(dir.path() / "revive.race", error);
  ASSERT_TRUE(loaded && loaded->ads) << error;
  EXPECT_EQ(loaded->ads->draws, recorded->ads->draws);
  EXPECT_EQ(loaded->ads->config.ToJson(), shipped.ToJson());
  EXPECT_EQ(Replay(*loaded), recorded->result);
  // What the network drew is what counts: from another seed the same draws give the same race.
  RaceRecording otherSeed = *loaded;
  otherSeed.ads->seed += 1;
  EXPECT_EQ(Replay(otherSeed), recorded->result);

  RaceRecording withoutAds = *loaded;
  withoutAds.ads.reset();
  EXPECT_EQ(Replay(withoutAds).outcome, "crashed");
}

}  // namespace
}  // namespace app
