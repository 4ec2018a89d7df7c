/*
 * Checks how the render settings manager turns a phone's readings into a device tier, applies it
 * to texture, frame rate and camera settings, and answers low-memory warnings. Readings come from
 * a shipped profile or a phone filled in by hand and must be in place before the manager reads
 * them. The results land in static settings that other code, such as the race camera, picks up
 * afterwards. Warnings arrive through static application events, and the manager's delays pass
 * only as the test runs frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/quality_settings.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/analytics/analytics.h"
#include "game/device/render_settings_manager.h"
#include "game/save/constant.h"
#include "scenes/device_managers.h"
#include "scenes/race_camera.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/event_summary.h"
#include "testkit/temp_dir.h"
#include "tests/game/device_scene.h"

namespace game {
namespace {

using engine::QualitySettings;

class RenderSettingsTest : public DeviceSceneTest {
 protected:
  void SetUp() override {
    lowOnMemory_ = RenderSettingsManager::onLowOnMemoryEvent.AddListener([this] { ++lowOnMemoryEvents; });
    unloads_ = engine::Resources::unloadingUnusedAssets().AddListener([this] { ++unloads; });
  }
  // Both handlers capture the fixture while the events are static, so they have to be removed
  // before it is destroyed.
  void TearDown() override {
    RenderSettingsManager::onLowOnMemoryEvent.RemoveListener(lowOnMemory_);
    engine::Resources::unloadingUnusedAssets().RemoveListener(unloads_);
  }

  // The managers as the splash scene builds them.
  RenderSettingsManager& Managers() {
    scenes::BuildDeviceManagers(scene());
    return *RenderSettingsManager::instance;
  }
  // A missing manager or popup counts as not shown, which lets tests ask at any time. The popup
  // also counts as hidden when one of its parents is inactive.
  bool NoticeShown() const {
    const RenderSettingsManager* manager = RenderSettingsManager::instance;
    return manager && manager->performancePopup && manager->performancePopup->activeInHierarchy();
  }

  int lowOnMemoryEvents = 0;
  int unloads = 0;

 private:
  engine::ListenerId lowOnMemory_ = 0;
  engine::ListenerId unloads_ = 0;
};

TEST_F(RenderSettingsTest, EachShippedPhoneGetsItsTierAndItsEffects) {
  struct Case {
    const char* profile;
    DeviceTier tier;
    int textureLimit;
    int frameRate;
    float playerFar;
    bool notice;
  };
  const Case cases[] = {
      {"phone_6gb", DeviceTier::SkipOptimization, 0, -1, -100.f, false},
      {"phone_3gb", DeviceTier::MidTier, 1, -1, -100.f, true},
      {"phone_2gb", DeviceTier::VeryLow, 1, 30, 50.f, true},
      {"phone_6gb_small_gpu", DeviceTier::VeryLow, 1, 30, 50.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // Declared before the engine so that it is destroyed after it: the profile stays in force as
    // long as the row's managers exist. A new engine for each row also starts the clock afresh,
    // which the absolute times below rely on.
    test_support::DeviceState state(c.profile);
    engine::Engine run;
    // The counter belongs to the fixture and would otherwise carry the previous row's event over.
    lowOnMemoryEvents = 0;
    scenes::BuildDeviceManagers(run.scenes().active());
    run.Frame();
    const RenderSettingsManager& manager = *RenderSettingsManager::instance;
    EXPECT_EQ(manager.tier, c.tier);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), c.textureLimit);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.frameRate);
    EXPECT_EQ(Constant::explicitPlayerCameraFar, c.playerFar);
    EXPECT_EQ(Constant::explicitSecondaryCameraFar, c.tier == DeviceTier::VeryLow ? 9.f : -100.f);
    // Two flags share a name but not a meaning: the one in Constant is also set on mid-tier, the
    // manager's own only on very low. A phone_3gb has the first without the second.
    EXPECT_EQ(Constant::isLowEndDevice, c.notice);
    EXPECT_EQ(RenderSettingsManager::isLowEndDevice, c.tier == DeviceTier::VeryLow);
    EXPECT_EQ(lowOnMemoryEvents, c.tier == DeviceTier::VeryLow ? 1 : 0);
    // The notice comes 0.2 s in and goes 3 s later.
    EXPECT_FALSE(NoticeShown());
    while (run.clock().time < 0.25) run.Frame();
    EXPECT_EQ(NoticeShown(), c.notice);
    while (run.clock().time < 3.15) run.Frame();
    // The times 3.15 and 3.25 lie on either side of 0.2 + 3 = 3.2, when the notice goes.
    EXPECT_EQ(NoticeShown(), c.notice);
    while (run.clock().time < 3.25) run.Frame();
    EXPECT_FALSE(NoticeShown());
  }
}

TEST_F(RenderSettingsTest, TheScoreAndTheThresholdsOfTheDecision) {
  struct Case {
    const char* name;
    int memoryMB;
    std::optional<int> graphicsMB;
    int processors;
    int mhz;
    DeviceTier tier;
  };
  // Megabytes are divided by 1000, not 1024, before comparing, so 2200 MB is 2.2 and 2199 MB is
  // 2.199, just below the mark. At 3 GB with a weak score, more graphics memory gives the lower
  // tier: 1199 MB is mid-tier, 1200 MB very low. A strong score at 1300 MB is mid-tier again.
  const Case cases[] = {
      {"6 GB, 2 GB of graphics memory", 6144, 2048, 8, 2000, DeviceTier::SkipOptimization},
      // 2.2 as a float is a little above 2.2: a strong machine there is not very low.
      {"2200 MB, strong", 2200, 1024, 16, 3000, DeviceTier::Unchanged},
      {"2199 MB, strong", 2199, 1024, 16, 3000, DeviceTier::VeryLow},
      {"3 GB scoring below 20", 3072, 1024, 2, 1000, DeviceTier::VeryLow},
      {"3 GB, weak score, 1.3 GB graphics memory", 3072, 1300, 4, 1500, DeviceTier::VeryLow},
      {"3 GB, weak score, 1199 MB graphics memory", 3072, 1199, 4, 1500, DeviceTier::MidTier},
      // Likewise 1.2 as a float is above 1.2.
      {"3 GB, weak score, 1200 MB graphics memory", 3072, 1200, 4, 1500, DeviceTier::VeryLow},
      {"3 GB, strong score, 1.3 GB graphics memory", 3072, 1300, 8, 2000, DeviceTier::MidTier},
      {"4.5 GB, 700 MB graphics memory", 4500, 700, 8, 2000, DeviceTier::Unchanged},
      {"4.5 GB, weak score", 4500, 700, 2, 1000, DeviceTier::VeryLow},
      // A driver that does not tell counts as a small GPU.
      {"8 GB, graphics memory unknown", 8192, std::nullopt, 8, 3000, DeviceTier::VeryLow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row its own device state, so settings applied for one tier do not reach the next
    // row.
    test_support::DeviceState state;
    HandReadings& phone = Hand();
    phone.memory.totalBytes = c.memoryMB * HandReadings::kMB;
    phone.graphicsMB = c.graphicsMB;
    phone.processors = c.processors;
    phone.frequencyMHz = c.mhz;
    RenderSettingsManager& manager = scene().CreateGameObject("Settings").AddComponent<RenderSettingsManager>();
    // Called directly, without running a frame first, so the decision is tested apart from the
    // rest of the manager's start.
    manager.CalculateSystemScore();
    EXPECT_EQ(manager.tier, c.tier) << manager.tierReason;
    EXPECT_FALSE(manager.tierReason.empty());
    // Only one manager may exist, so this one has to be gone before the next row adds its own.
    engine::Destroy(manager.gameObject());
    engine.Frame();
  }
  // Returns to the default hand phone, as the last row left 8192 MB and no graphics figure behind.
  Hand();
  RenderSettingsManager& manager = scene().CreateGameObject("Settings").AddComponent<RenderSettingsManager>();
  manager.UpdateDeviceInfo();
  // 4096 MB counts as 4.096, so the score is 2 * 32.768 + 8.192 = 73.728.
  EXPECT_NEAR(manager.machineScore, 2.0f * (4.096f * 8.f) + 8.f * 1.024f, 1e-4f);
  EXPECT_NEAR(manager.machineScore, 73.728f, 1e-3f);
}

TEST_F(RenderSettingsTest, TextureLimitsOnlyEverLowerQualityExceptOnASmallGpu) {
  struct Case {
    int before;
    int graphicsMB;
    int after;
  };
  // A higher limit means smaller textures, and Half stands for 1. With 1024 MB the limit only
  // rises, so 0 becomes 1 and 2 stays. With 400 MB it is set outright, so 2 comes down to 1.
  for (const Case& c : {Case{0, 1024, 1}, Case{2, 1024, 2}, Case{2, 400, 1}, Case{0, 400, 1}}) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.graphicsMB);
    Hand().graphicsMB = c.graphicsMB;
    QualitySettings::SetGlobalTextureMipmapLimit(c.before);
    RenderSettingsManager manager;
    manager.LowerTextureLimit(TextureSizes::Half);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), c.after);
  }
  RenderSettingsManager manager;
  // Each call adds one step until the limit is 2 and never pulls a higher one back, which is why 3
  // stays 3.
  for (auto [before, after] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 2}, {3, 3}}) {
    QualitySettings::SetGlobalTextureMipmapLimit(before);
    manager.IncreaseTextureQualityLimitByOneStepUpTo(TextureSizes::Quater);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), after) << before;
  }
  // Starts from a value other than 0, so that the 0 below proves the call changed it.
  QualitySettings::SetVSyncCount(2);
  manager.DisableAnisotropicTextureAndVSync();
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), engine::AnisotropicFiltering::Disable);
}

TEST_F(RenderSettingsTest, TheLowOptimisationStepsDownOneLevelOrGoesVeryLow) {
  HandReadings& phone = Hand();
  phone.memory.totalBytes = 3072 * HandReadings::kMB;
  RenderSettingsManager& manager = scene().CreateGameObject("Settings").AddComponent<RenderSettingsManager>();
  manager.UpdateDeviceInfo();
  QualitySettings::SetGlobalTextureMipmapLimit(1);
  // The milder path: the limit goes one step from 1 to 2 and the frame rate is capped, but only
  // the flag in Constant is set and the phone does not become very low.
  manager.HandleOnLowOptimization();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 2);
  EXPECT_TRUE(Constant::isLowEndDevice);
  EXPECT_FALSE(RenderSettingsManager::isLowEndDevice);

  // The next call notices the smaller GPU without another UpdateDeviceInfo. It takes the very low
  // path, where a small GPU sets the texture limit outright, so 2 drops back to 1.
  phone.graphicsMB = 256;
  manager.HandleOnLowOptimization();
  EXPECT_EQ(manager.tier, DeviceTier::VeryLow);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 1);
  EXPECT_EQ(Constant::explicitPlayerCameraFar, 50.f);
}

TEST_F(RenderSettingsTest, LowMemoryUnloadsAtMostOnceInFourToSixSeconds) {
  test_support::TempDir events;
  // The data folder is configured before initialising so that the events land in the temporary
  // folder read at the end.
  sdk::AnalyticsService::Shared().Configure({.dataDir = events.path()});
  sdk::AnalyticsService::Shared().Initialize();
  scene().CreateGameObject("Analytics").AddComponent<Analytics>();
  Hand();
  RenderSettingsManager& manager = Managers();
  engine.Frame();

  engine::Application::RaiseLowMemory();
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(RenderSettingsManager::onLowOnMemory);
  // This flag marks the quiet period: while it is set, further warnings unload nothing.
  EXPECT_TRUE(manager.lowOnMemorySet);
  const double first = engine.clock().time;
  RunUntil(first + 1.0);
  engine::Application::RaiseLowMemory();
  EXPECT_EQ(unloads, 1);
  // The period lasts between four and six seconds, so the test looks only at 3.9, where it must
  // still run, and at 6.1, where it must be over.
  RunUntil(first + 3.9);
  EXPECT_TRUE(manager.lowOnMemorySet);
  RunUntil(first + 6.1);
  EXPECT_FALSE(manager.lowOnMemorySet);
  engine::Application::RaiseLowMemory();
  EXPECT_EQ(unloads, 2);
  EXPECT_TRUE(RenderSettingsManager::onLowOnMemory);

  std::ifstream log(sdk::EventLog::FileIn(events.path()));
  // Three warnings were raised but two events are expected, so an ignored warning is not recorded
  // either.
  EXPECT_EQ(sdk::SummariseEvents(log).counts["RenderSettings:OnLowMemory:OptimizingMemory"], 2u);
}

TEST_F(RenderSettingsTest, WarningsInTheBackgroundOrJustAfterComingBackAreIgnored) {
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas below capture nothing.
    void (*leave)();
    void (*back)();
  };
  const Case cases[] = {
      {"background", [] { engine::Application::RaisePauseChanged(true); },
       [] { engine::Application::RaisePauseChanged(false); }},
      {"focus", [] { engine::Application::RaiseFocusChanged(false); },
       [] { engine::Application::RaiseFocusChanged(true); }},
  };
  Hand();
  RenderSettingsManager& manager = Managers();
  engine.Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rows share one manager and one counter, so the count starts over here.
    unloads = 0;
    engine::LogCapture log(engine::LogCapture::Channel::Engine);
    c.leave();
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(unloads, 0);
    const double start = engine.clock().time;
    RunUntil(start + 1.0);
    c.back();
    RunUntil(start + 2.0);
    // The return came at 1.0, so this warning is one second after it and is ignored; the one at
    // 6.0 is five seconds after it and counts.
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(unloads, 0) << "within 3 s of coming back";
    RunUntil(start + 6.0);
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(unloads, 1) << "5 s after coming back";
    // Three warnings were raised in this row, yet exactly two lines are expected on the engine
    // channel.
    EXPECT_EQ(log.lines().size(), 2u);
    // Seven seconds after the accepted warning its quiet period of at most six is over; without
    // this wait the next row's last warning would be ignored.
    RunUntil(start + 13.0);
    EXPECT_FALSE(manager.lowOnMemorySet);
  }
}

TEST_F(RenderSettingsTest, AdsAskWhetherThereIsMemoryOnceAWarningCame) {
  test_support::DeviceState phone("phone_2gb");  // 280 MB available
  RenderSettingsManager& manager = scene().CreateGameObject("Settings").AddComponent<RenderSettingsManager>();
  EXPECT_EQ(manager.GetAvailableMemory(), 280);
  // Switched off because, while it is on, the answer is yes whatever the memory, as the last check
  // shows.
  Constant::forceShowOnLowMemory = false;
  // No warning has come yet, so even 1000 MB against 280 MB available is allowed.
  EXPECT_TRUE(manager.CanShowAdOnLowMemory(1000));
  // Set by hand in place of a real warning; from here on the available memory decides.
  RenderSettingsManager::onLowOnMemory = true;
  engine::LogCapture log(engine::LogCapture::Channel::Engine);
  EXPECT_TRUE(manager.CanShowAdOnLowMemory(200));
  // Exactly as much as is available is not enough: 280 against 280 is refused.
  EXPECT_FALSE(manager.CanShowAdOnLowMemory(280));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"We have enough memory to show an ad",
                                                   "We don't have enough memory to show an ad"}));
  Constant::forceShowOnLowMemory = true;
  EXPECT_TRUE(manager.CanShowAdOnLowMemory(280));
}

TEST_F(RenderSettingsTest, OneManagerAndItsListenersGoWithIt) {
  Hand();
  RenderSettingsManager& first = Managers();
  engine.Frame();
  const engine::Ref<RenderSettingsManager> second =
      scene().CreateGameObject("Again").AddComponent<RenderSettingsManager>();
  engine.Frame();
  EXPECT_EQ(RenderSettingsManager::instance, &first);
  EXPECT_FALSE(second);
  engine::Application::RaiseLowMemory();
  // A single unload also shows that the surplus manager left no listener behind to answer the same
  // warning.
  EXPECT_EQ(unloads, 1);
  engine::Destroy(first.gameObject());
  engine.Frame();
  EXPECT_FALSE(RenderSettingsManager::instance);
  // Waits out the longest quiet period, so a listener that was still attached would unload here
  // and be counted.
  RunUntil(engine.clock().time + 7.0);
  engine::Application::RaiseLowMemory();
  EXPECT_EQ(unloads, 1);
}

TEST_F(RenderSettingsTest, AVeryLowDeviceShortensTheRaceCameraOnly) {
  for (const char* profile : {"phone_2gb", "phone_3gb"}) {
    SCOPED_TRACE(profile);
    test_support::DeviceState state(profile);
    engine::Engine run;
    scenes::BuildDeviceManagers(run.scenes().active());
    // Runs before the camera is built because the camera takes its far plane from the setting the
    // tier leaves behind.
    run.Frame();
    engine::GameObject& camera = scenes::BuildRaceCamera(run.scenes().active());
    run.Frame();
    const float far = camera.GetComponent<engine::Camera>()->farClipPlane;
    // The 3 GB phone is optimised too, but only as mid-tier, so its camera keeps the engine's
    // default distance.
    EXPECT_EQ(far, std::string(profile) == "phone_2gb" ? 50.f : engine::Camera::kDefaultFar);
  }
}

}  // namespace
}  // namespace game
