/*
 * Runs the ad manager against a simulated ad network, frame by frame, and checks loading, showing,
 * rewards, retry delays, consent calls and the app-open slot. Start joins a manager component to a
 * network whose config fixes fill rates and durations, and RunSeconds then lets loads, closes and
 * callbacks happen. Tests set up their config before Start, since the network is built there.
 * Reachability, the Constant flags and the time scale are reached through static calls, so
 * whatever a test changes there has to be put back. The last two tests need no engine and check
 * plain lookups.
 */
#include "game/ads/admob_ads_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/network.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/save/constant.h"
#include "sdk/ads/local_ads_network.h"

namespace game {
namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  // The initialised flag is cleared and the device put online before the manager exists, so it
  // starts from a known state. The component is added before its network is assigned, which works
  // because no frame runs in between.
  void Start(sdk::AdsConfig config) {
    Constant::isAdmobInitialized = false;
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    network = std::make_unique<sdk::LocalAdsNetwork>(config, 7, engine.mainThread());
    engine::GameObject& object = engine.scenes().active().CreateGameObject("Ads");
    manager = &object.AddComponent<AdmobAdsManager>();
    manager->ads = network.get();
  }
  // Some tests go offline and never come back by themselves, so reachability is restored here for
  // whichever test follows.
  void TearDown() override {
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Constant::isAdmobInitialized = false;
  }
  // Time is added up from the frame step and not read from the game clock, so the loop also ends
  // while the time scale is 0. A part of a step still costs a whole frame.
  void RunSeconds(float seconds) {
    for (float t = 0.f; t < seconds; t += engine.options().frameStep) engine.Frame();
  }
  // A fill of 1 makes loads succeed and 0 makes them fail. The app-open format is not in the loop,
  // so the tests that use it set its values themselves. The reward at 4 s falls inside the 5 s
  // show, so a watched ad pays before it closes.
  static sdk::AdsConfig Config(float fill) {
    sdk::AdsConfig config;
    config.initSeconds = 0.1f;
    for (auto* format : {&config.interstitial, &config.rewarded, &config.banner}) {
      format->fillRate = fill;
      format->loadSeconds = 0.5f;
    }
    config.showSeconds = 5.f;
    config.rewardAfterSeconds = 4.f;
    return config;
  }

  // Members are destroyed in reverse order, so the network, which was given the engine's main
  // thread, goes before the engine does. The manager is a plain pointer to a component held by its
  // game object.
  engine::Engine engine;
  std::unique_ptr<sdk::LocalAdsNetwork> network;
  AdmobAdsManager* manager = nullptr;
};

// Counts instead of flags, so that a callback run twice is told apart from one run once.
struct Calls {
  int rewarded = 0, shown = 0, notShown = 0;
};

TEST_F(AdsManagerTest, AWatchedRewardedAdFreezesTheGameAndGrantsItsRewardOnceOnTheMainThread) {
  Start(Config(1.f));
  // Leaves ample time for the 0.1 s initialisation and the 0.5 s loads to finish.
  RunSeconds(8.f);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  Calls calls;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool rewardedOnMain = false;
  manager->ShowRewardedVideo(
      [&] {
        ++calls.rewarded;
        rewardedOnMain = std::this_thread::get_id() == mainThread;
      },
      [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "Gameplay_Revive", true);
  // No frame has run since the request, so the shown callback comes from inside the call itself,
  // before the ad has had time to open.
  EXPECT_EQ(calls.shown, 1);
  RunSeconds(1.f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  // Together with the second above this makes 9 s, past both the reward at 4 s and the close at 5
  // s, so the time scale must be back at 1.
  RunSeconds(8.f);
  EXPECT_EQ(calls.rewarded, 1);
  EXPECT_TRUE(rewardedOnMain);
  EXPECT_EQ(calls.notShown, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(AdmobAdsManager::isAdOpen);
}

// An early close is an outcome of its own: neither the reward nor the not-shown callback runs. The
// time scale still has to return to 1, or the game would stay frozen after the ad.
TEST_F(AdsManagerTest, ClosingBeforeTheRewardCallsNothingAndUnfreezes) {
  sdk::AdsConfig config = Config(1.f);
  config.closeBeforeRewardRate = 1.f;
  Start(config);
  RunSeconds(8.f);
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  RunSeconds(10.f);
  EXPECT_EQ(calls.rewarded, 0);
  EXPECT_EQ(calls.notShown, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsManagerTest, OfflineRewardedRequestRunsOnlyTheNotShownCallback) {
  Start(Config(1.f));
  // Initialisation has to finish first. Before it the manager calls nothing back, as the next test
  // shows, and the not-shown callback expected here would not come.
  RunSeconds(1.f);
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  RunSeconds(10.f);
  EXPECT_EQ(calls.notShown, 1);
  EXPECT_EQ(calls.rewarded, 0);
  EXPECT_EQ(calls.shown, 0);
}

// No frame runs after Start, so the 0.1 s initialisation cannot have finished. The counters only
// go up, so a sum of 0 proves that none of the three callbacks ran.
TEST_F(AdsManagerTest, NothingIsCalledBackBeforeTheNetworkIsInitialised) {
  Start(Config(1.f));
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  EXPECT_EQ(calls.rewarded + calls.shown + calls.notShown, 0);
}

TEST_F(AdsManagerTest, SecondShowInTheSameFrameIsRefusedByTheGuard) {
  Start(Config(1.f));
  RunSeconds(8.f);
  Calls first, second;
  manager->ShowRewardedVideo([&] { ++first.rewarded; }, [&] { ++first.shown; }, [&] { ++first.notShown; }, "p", true);
  // No frame separates the two calls. The refused one does not even get its not-shown callback,
  // while the first keeps its own callbacks and is rewarded as usual.
  manager->ShowRewardedVideo([&] { ++second.rewarded; }, [&] { ++second.shown; }, [&] { ++second.notShown; }, "p",
                             true);
  RunSeconds(10.f);
  EXPECT_EQ(first.rewarded, 1);
  EXPECT_EQ(second.rewarded + second.shown + second.notShown, 0);
}

TEST_F(AdsManagerTest, FailedInterstitialLoadsRetryAfterTwoFourAndEightSeconds) {
  Start(Config(0.f));
  std::vector<double> loadsStarted;
  AdLoadingStatus last = manager->iAdStatus;
  for (int frame = 0; frame < 2000; ++frame) {
    engine.Frame();
    // Records only the change into Loading; the status stays there for many frames, and each of
    // them would otherwise count as a new load.
    if (manager->iAdStatus == AdLoadingStatus::Loading && last != AdLoadingStatus::Loading) {
      loadsStarted.push_back(engine.clock().time);
    }
    last = manager->iAdStatus;
  }
  ASSERT_GE(loadsStarted.size(), 4u);
  // Each load takes 0.5 s before it fails; the retry follows after the back-off.
  const double expected[] = {2.5, 4.5, 8.5};
  // Each gap is the 0.5 s load plus the wait: 0.5 + 2, 0.5 + 4, 0.5 + 8. Three gaps need four
  // starts, hence the assertion above.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(loadsStarted[i + 1] - loadsStarted[i], expected[i], 0.05) << i;
}

TEST_F(AdsManagerTest, AnInterstitialStandsInForAMissingRewardedAdAndRewardsWhileItIsOpen) {
  sdk::AdsConfig config = Config(1.f);
  config.rewarded.fillRate = 0.f;
  Start(config);
  RunSeconds(8.f);
  ASSERT_FALSE(manager->IsRewardedAdReady());
  ASSERT_TRUE(manager->IsInterstitialAdReady());
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  EXPECT_EQ(calls.shown, 1);
  // The network opens it 0.05 s after the show; the reward follows 0.4 s of real time later, ad still up.
  const double shownAt = engine.clock().realtime;
  double rewardedAt = -1.0;
  // If no reward comes within 300 frames, rewardedAt stays at -1 and the check after the loop
  // fails instead of the test hanging.
  for (int frame = 0; frame < 300 && rewardedAt < 0.0; ++frame) {
    engine.Frame();
    if (calls.rewarded == 1) rewardedAt = engine.clock().realtime;
  }
  // 0.05 s until the ad opens plus 0.4 s until the reward gives 0.45. It is measured in real time
  // because the open ad holds game time still.
  EXPECT_NEAR(rewardedAt - shownAt, 0.45, 0.03);
  EXPECT_TRUE(AdmobAdsManager::isAdOpen);
  // Runs past the close of the 5 s ad, to show that closing does not grant the reward a second
  // time.
  RunSeconds(8.f);
  EXPECT_EQ(calls.rewarded, 1);
  EXPECT_EQ(calls.notShown, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// The ad restores only a time scale it changed itself. Here the scale was 0 before the show, so
// isTimeScaleChanged stays false and the close leaves the game frozen, though the reward is still
// granted.
TEST_F(AdsManagerTest, AGameAlreadyFrozenIsNeitherFrozenNorResumedByTheAd) {
  Start(Config(1.f));
  RunSeconds(8.f);
  engine::Time::SetTimeScale(0.f);
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  RunSeconds(10.f);
  EXPECT_EQ(calls.rewarded, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(AdmobAdsManager::isTimeScaleChanged);
  engine::Time::SetTimeScale(1.f);
}

TEST_F(AdsManagerTest, EachKnownAdapterGetsItsConsentOnceAndTheFirstWordWins) {
  sdk::AdsConfig config = Config(1.f);
  config.adapters = {
      {"com.ads.unity.Adapter", "Unity", true},           {"com.ads.applovin.Adapter", "AppLovin", true},
      {"com.ads.ironsource.Adapter", "ironSource", true}, {"com.ads.unityapplovin.Bridge", "Both", true},
      {"com.ads.Unity.Adapter", "Capitals", true},        {"com.ads.applovin.Sleepy", "Not ready", false}};
  Start(config);
  RunSeconds(1.f);
  const std::vector<std::string> expected{"UnityAds:gdpr.consent=true",   "UnityAds:privacy.consent=true",
                                          "AppLovin:hasUserConsent=true", "IronSource:consent=true",
                                          "UnityAds:gdpr.consent=true",   "UnityAds:privacy.consent=true"};
  // Consents follow the order of the adapters. The bridge's class name holds both unity and
  // applovin and gets the Unity pair alone; the name with a capital U matches nothing, and the
  // adapter that is not ready is passed over.
  EXPECT_EQ(network->adapterConsents(), expected);
}

TEST_F(AdsManagerTest, BannerLoadFailuresRetryOnTheirOwnBackOff) {
  sdk::AdsConfig config = Config(1.f);
  config.banner.fillRate = 0.f;
  Start(config);
  std::vector<double> loadsStarted;
  AdLoadingStatus last = manager->bannerStatus;
  for (int frame = 0; frame < 12000; ++frame) {
    engine.Frame();
    if (manager->bannerStatus == AdLoadingStatus::Loading && last != AdLoadingStatus::Loading) {
      loadsStarted.push_back(engine.clock().time);
    }
    last = manager->bannerStatus;
  }
  // The waits fit a fixed 2 s plus a doubling part that stops at 64: 2 + 2, 2 + 4, up to 2 + 64
  // twice. With seven loads of 0.5 s that is 207.5 s, which is why so many frames are run.
  const double expected[] = {4, 6, 10, 18, 34, 66, 66};
  ASSERT_GE(loadsStarted.size(), 8u);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(loadsStarted[i + 1] - loadsStarted[i], expected[i] + 0.5, 0.05) << i;
}

TEST_F(AdsManagerTest, TheReloadRoutineRestartsAndSkipsTheRewardedWaitWhenOneIsReady) {
  Start(Config(1.f));
  RunSeconds(8.f);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  // The ready interstitial is removed and its slot marked closed, so that the routine has
  // something to load. The rewarded ad stays ready, which lets the routine skip its wait for one.
  manager->DestroyiAd();
  manager->iAdStatus = AdLoadingStatus::Closed;
  const double start = engine.clock().realtime;
  manager->LoadAdsOnStartClose();
  RunSeconds(0.5f);
  manager->LoadAdsOnStartClose();  // the second call replaces the first
  const double second = engine.clock().realtime;
  double loadAt = -1.0;
  for (int frame = 0; frame < 400 && loadAt < 0.0; ++frame) {
    engine.Frame();
    if (manager->iAdStatus == AdLoadingStatus::Loading) loadAt = engine.clock().realtime;
  }
  // Had the first routine lived on, its load would have come about 2.5 s after the second call,
  // well outside the tolerance.
  EXPECT_NEAR(loadAt - second, 3.0, 0.05) << "first call at " << start;
}

// The app-open request refuses in each of its cases without asking the network, and otherwise loads
// once: a second request while one is loading or loaded says so and loads nothing more.
TEST_F(AdsManagerTest, AnAppOpenRequestLoadsOnlyWhenEverythingAllowsIt) {
  sdk::AdsConfig config = Config(1.f);
  config.appOpen.loadSeconds = 0.5f;
  struct Case {
    const char* what;
    void (*set)();
  };
  // Each row switches one condition off, and the loop restores all three afterwards, so a refusal
  // can be put down to that row alone.
  const Case refusals[] = {
      {"region block", [] { Constant::ifUserGeoIsCN = true; }},
      {"remote flag off", [] { Constant::canShowGARemoteAppOpenAd = false; }},
      {"offline", [] { engine::Network::SetReachability(engine::NetworkReachability::NotReachable); }},
  };
  Start(config);
  manager->RequestAppOpenAd();
  EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::NotLoaded) << "not initialised";
  RunSeconds(1.f);
  for (const Case& c : refusals) {
    c.set();
    manager->RequestAppOpenAd();
    EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::NotLoaded) << c.what;
    Constant::ifUserGeoIsCN = false;
    Constant::canShowGARemoteAppOpenAd = true;
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  manager->RequestAppOpenAd();
  EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::Loading);
  manager->RequestAppOpenAd();
  RunSeconds(1.f);
  ASSERT_EQ(manager->appOpenAdStatus, AdLoadingStatus::Loaded);
  // Holding this pointer keeps the first ad alive, so a replacement could not take over its
  // address and pass the comparison below.
  const std::shared_ptr<sdk::FullScreenAd> loaded = manager->appOpenAd;
  ASSERT_TRUE(loaded && loaded->CanShowAd());
  manager->RequestAppOpenAd();
  RunSeconds(1.f);
  EXPECT_EQ(manager->appOpenAd, loaded) << "the loaded ad is kept, not replaced";
  EXPECT_GT(manager->_expireTime, std::chrono::system_clock::now() + std::chrono::minutes(235));
}

// A failed app-open load counts the failure and retries through the load, which loads nothing: the
// slot waits for a request that no path of the game makes.
TEST_F(AdsManagerTest, AFailedAppOpenLoadIsNotRequestedAgainByItself) {
  sdk::AdsConfig config = Config(1.f);
  config.appOpen.fillRate = 0.f;
  Start(config);
  RunSeconds(1.f);
  manager->RequestAppOpenAd();
  RunSeconds(2.f);
  EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(manager->appOpenRetryAttempt, 1);
  // Ten more seconds give a retry time to load and fail; a second failure would have raised the
  // count to 2.
  RunSeconds(10.f);
  EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(manager->appOpenRetryAttempt, 1);
}

// The app-open block: up from an interstitial's show until 2 s of game time after it closes; a rewarded
// ad that fails to show leaves it up; an app-open ad's close takes it down at once and starts both
// cooldowns.
TEST_F(AdsManagerTest, TheAppOpenBlockFollowsTheOtherFullScreenAds) {
  sdk::AdsConfig config = Config(1.f);
  Start(config);
  RunSeconds(8.f);
  ASSERT_TRUE(manager->IsInterstitialAdReady());
  manager->ShowInterstitial(nullptr);
  EXPECT_TRUE(Constant::canBlockAppOpenAd);
  for (int frame = 0; frame < 1200 && AdmobAdsManager::isAdOpen; ++frame) engine.Frame();
  ASSERT_FALSE(AdmobAdsManager::isAdOpen);
  const double closedAt = engine.clock().time;
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s limit.
  RunSeconds(1.9f);
  EXPECT_TRUE(Constant::canBlockAppOpenAd) << engine.clock().time - closedAt;
  RunSeconds(0.2f);
  EXPECT_FALSE(Constant::canBlockAppOpenAd) << engine.clock().time - closedAt;

  // An app-open ad shown straight through the network (the game has no show step for it).
  manager->RequestAppOpenAd();
  RunSeconds(2.f);
  ASSERT_EQ(manager->appOpenAdStatus, AdLoadingStatus::Loaded);
  // The interstitial's block has just been lifted, so it is raised by hand; otherwise the check
  // after the close would pass without the close doing anything.
  Constant::canBlockAppOpenAd = true;
  manager->appOpenAd->Show();
  RunSeconds(0.5f);
  EXPECT_TRUE(manager->isShowingAd);
  for (int frame = 0; frame < 1200 && manager->isShowingAd; ++frame) engine.Frame();
  EXPECT_FALSE(Constant::canBlockAppOpenAd) << "lifted at the close, not 2 s later";
  EXPECT_EQ(manager->appOpenAdStatus, AdLoadingStatus::Closed);
  EXPECT_EQ(manager->appOpenAd, nullptr);
  EXPECT_FALSE(AdFrequncyManager::CanShowAd());
  EXPECT_FALSE(AdFrequncyManager::CanShowAppOpenAd());
}

TEST_F(AdsManagerTest, ARewardedAdThatFailsToShowLeavesTheAppOpenBlockUp) {
  sdk::AdsConfig config = Config(1.f);
  config.showFailRate = 1.f;
  Start(config);
  RunSeconds(8.f);
  Calls calls;
  manager->ShowRewardedVideo([&] { ++calls.rewarded; }, [&] { ++calls.shown; }, [&] { ++calls.notShown; }, "p", true);
  // The 5 s wait before the reload and the 0.5 s load come to 5.5 s, so after 6 s a new rewarded
  // ad is ready.
  RunSeconds(6.f);
  EXPECT_FALSE(AdmobAdsManager::isAdOpen);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(manager->IsRewardedAdReady()) << "reloaded 5 s after the failure";
  EXPECT_TRUE(Constant::canBlockAppOpenAd);
  EXPECT_EQ(calls.rewarded + calls.notShown, 0);
}

// The one-second guard counts game time, which stands still while the ad holds the game: a request
// half a second after the ad closed is refused without a word, one a second after is served. When the
// game was frozen already, the guard holds until it has run again for a second.
TEST_F(AdsManagerTest, TheOneSecondGuardCountsGameTimeAfterTheAdCloses) {
  for (const bool frozenBefore : {false, true}) {
    SCOPED_TRACE(frozenBefore ? "game frozen before the ad" : "game running");
    Start(Config(1.f));
    RunSeconds(8.f);
    ASSERT_TRUE(manager->IsInterstitialAdReady());
    if (frozenBefore) engine::Time::SetTimeScale(0.f);
    manager->ShowInterstitial(nullptr);
    // Waits for the ad to open before waiting for it to close; the second loop alone would end at
    // once if the ad were not up yet.
    for (int frame = 0; frame < 1200 && !AdmobAdsManager::isAdOpen; ++frame) engine.Frame();
    for (int frame = 0; frame < 1200 && AdmobAdsManager::isAdOpen; ++frame) engine.Frame();
    ASSERT_FALSE(AdmobAdsManager::isAdOpen);
    if (frozenBefore) {
      // Five seconds of frames pass here, but at time scale 0 none of them count towards the
      // guard.
      RunSeconds(5.f);
      Calls frozen;
      manager->ShowRewardedVideo([&] { ++frozen.rewarded; }, [&] { ++frozen.shown; }, [&] { ++frozen.notShown; }, "p",
                                 true);
      EXPECT_EQ(frozen.shown + frozen.notShown, 0) << "still frozen: no game time has passed";
      engine::Time::SetTimeScale(1.f);
    }
    RunSeconds(0.5f);
    Calls early, later;
    manager->ShowRewardedVideo([&] { ++early.rewarded; }, [&] { ++early.shown; }, [&] { ++early.notShown; }, "p", true);
    EXPECT_EQ(early.shown + early.notShown, 0);
    // 0.5 s was too early; with these 0.6 s the game has run for 1.1 s, past the one-second guard.
    RunSeconds(0.6f);
    manager->ShowRewardedVideo([&] { ++later.rewarded; }, [&] { ++later.shown; }, [&] { ++later.notShown; }, "p", true);
    EXPECT_EQ(later.shown, 1);
    RunSeconds(12.f);
    EXPECT_EQ(later.rewarded, 1);
    // The next pass calls Start, which replaces the network and frees the one this manager points
    // at. The manager is therefore destroyed first, with a frame run after it.
    engine::Destroy(manager->gameObject());
    engine.Frame();
  }
}

// No single rule turns a member into its event name: prefixes are shortened to iAd, rAd or vAd, a
// Show member ends in ShowCall, and Initializing has no middle part. The rows cover these
// different shapes.
TEST(AdmobGAEvents, MembersTurnIntoTheirDesignEventNames) {
  const std::pair<AdmobGAEvents, const char*> cases[] = {
      {AdmobGAEvents::InterstitialAdNoInventory, "Admob:iAd:NoInventory"},
      {AdmobGAEvents::LoadingInterstitialAdPaidEvent, "Admob:iAdOnLoading:LoadingPaidEvent"},
      {AdmobGAEvents::BannerADWillDisplay, "Admob:BannerAd:WillDisplay"},
      {AdmobGAEvents::ShowOnLoadingInterstitialAd, "Admob:iAdOnLoading:ShowCall"},
      {AdmobGAEvents::BannerAdShow, "Admob:BannerAd:ShowCall"},
      {AdmobGAEvents::BannerAdRequest, "Admob:BannerAd:Request"},
      {AdmobGAEvents::LoadOnLoadingAd, "Admob:OnLoadingAd:Request"},
      {AdmobGAEvents::RewardedAdReward, "Admob:rAd:Reward"},
      {AdmobGAEvents::VideoAdClosed, "Admob:vAd:Closed"},
      {AdmobGAEvents::ShowAppOpenAd, "Admob:AppOpenAd:ShowCall"},
      {AdmobGAEvents::AdaptersNotInitialized, "Admob:Adapters:NotInitialized"},
      {AdmobGAEvents::Initializing, "Admob:Initializing"},
  };
  for (const auto& [member, name] : cases) EXPECT_EQ(DesignEventName(member), name) << MemberName(member);
  EXPECT_EQ(DesignEventName(static_cast<AdmobGAEvents>(64)), "");
}

// The short codes must match in full: UnableToPrecached gives 6, while the same text without its
// last letter gives 1, as the long request error does.
TEST(AdmobAdsManager, LoadErrorTextsGiveTheirNoAdReasons) {
  EXPECT_EQ(getLatestAdError("NoFill"), 3);
  EXPECT_EQ(getLatestAdError("Offline"), 2);
  EXPECT_EQ(getLatestAdError("UnableToPrecached"), 6);
  EXPECT_EQ(getLatestAdError("UnableToPrecache"), 1);
  EXPECT_EQ(getLatestAdError("Request Error: No ad to show from any network."), 1);
}

}  // namespace
}  // namespace game
