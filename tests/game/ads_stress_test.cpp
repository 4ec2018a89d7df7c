// Random interleavings of loads, shows, closes, rewards and frames against the local network.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/network.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "game/ads/admob_ads_manager.h"
#include "game/save/constant.h"
#include "sdk/ads/local_ads_network.h"

namespace game {
namespace {

// Counts rather than flags, so a callback that fires twice shows up. Once replaced is set, a later
// request has taken over the manager's callbacks, and callsAfterReplaced must stay at 0.
struct Request {
  int rewards = 0, shown = 0, notShown = 0;
  bool replaced = false;
  int callsAfterReplaced = 0;
};

// The order of the draws is part of what a seed means: adding or moving one gives every seed a
// different run. showSeconds and rewardAfterSeconds are drawn independently, so a reward can fall
// due after the ad's own length, for example 2 s of show and 5 s to the reward.
sdk::AdsConfig ChaoticConfig(engine::RandomStream& random) {
  sdk::AdsConfig config;
  config.initSeconds = random.Range(0.f, 1.f);
  for (auto* format : {&config.interstitial, &config.rewarded, &config.banner}) {
    format->fillRate = random.Range(0.f, 1.f);
    format->loadSeconds = random.Range(0.f, 2.f);
    format->errors = {"NoFill", "Offline", "A long description of what went wrong in the mediation chain"};
  }
  config.showSeconds = random.Range(0.f, 6.f);
  config.rewardAfterSeconds = random.Range(0.f, 6.f);
  config.showFailRate = random.Range(0.f, 0.5f);
  config.closeBeforeRewardRate = random.Range(0.f, 0.5f);
  return config;
}

// One interleaving; failures name its seed.
// Returns the rewards granted, so the run shows it reached them.
int Interleave(uint32_t seed) {
  engine::RandomStream random(seed);
  // The flag is process-wide and would otherwise carry over from the previous seed.
  Constant::isAdmobInitialized = false;
  // Coarse frames: the interleavings, not the frame rate, are what is under test.
  engine::Engine engine(engine::EngineOptions{.frameStep = 0.1f});
  sdk::LocalAdsNetwork network(ChaoticConfig(random), seed, engine.mainThread());
  engine::GameObject& object = engine.scenes().active().CreateGameObject("Ads");
  auto& manager = object.AddComponent<AdmobAdsManager>();
  manager.ads = &network;
  std::vector<std::unique_ptr<Request>> requests;
  Request* current = nullptr;
  const auto replace = [&] {
    if (current) current->replaced = true;
    current = nullptr;
  };
  // The callbacks hold a plain pointer to the request. It stays valid while requests grows,
  // because the vector moves the unique_ptrs and not the objects they own.
  const auto track = [](Request* request, int Request::*counter) {
    return [request, counter] {
      ++(request->*counter);
      if (request->replaced) ++request->callsAfterReplaced;
    };
  };

  for (int step = 0; step < 60; ++step) {
    switch (random.Range(0, 8)) {
      case 0: {
        // A request replaces the callbacks it finds unless the guard turns it away first.
        if (!manager.noAdShownCallInASecond) replace();
        auto request = std::make_unique<Request>();
        manager.ShowRewardedVideo(track(request.get(), &Request::rewards), track(request.get(), &Request::shown),
                                  track(request.get(), &Request::notShown), "Stress", true);
        // A request that passed the guard found current cleared by replace(), so the second test
        // accepts it even if the guard went up during the call. One that was turned away leaves
        // the earlier request current.
        if (!manager.noAdShownCallInASecond || !current) current = request.get();
        requests.push_back(std::move(request));
        break;
      }
      case 1:
        replace();
        manager.ShowInterstitial(nullptr);
        break;
      case 2: manager.LoadRewardedVideo(); break;
      case 3: manager.LoadInterstitial(); break;
      case 4: network.CloseShowingAd(); break;
      case 5: manager.LoadAdsOnStartClose(); break;
      default: engine.RunFrames(random.Range(1, 30)); break;
    }
  }
  // The viewer closes whatever is still up, and the game runs on.
  for (int i = 0; i < 20; ++i) {
    network.CloseShowingAd();
    engine.RunFrames(10);
  }
  int granted = 0;
  for (const auto& request : requests) {
    granted += request->rewards;
    EXPECT_LE(request->rewards, 1) << "seed " << seed;
    // A request ends one way or the other: a granted reward rules out the not-shown callback.
    EXPECT_FALSE(request->rewards && request->notShown) << "seed " << seed;
    EXPECT_EQ(request->callsAfterReplaced, 0) << "seed " << seed;
  }
  EXPECT_FALSE(network.showing()) << "seed " << seed;
  EXPECT_FALSE(AdmobAdsManager::isAdOpen)
      << "seed " << seed << ", interstitial status " << static_cast<int>(manager.iAdStatus) << ", rewarded status "
      << static_cast<int>(manager.rAdStatus);
  EXPECT_EQ(engine::Time::timeScale(), 1.f) << "seed " << seed;
  return granted;
}

TEST(AdsStress, AThousandInterleavingsGrantEachRewardAtMostOnceAndLeaveTheGameRunning) {
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  int granted = 0;
  // The loop stops at the first failing seed, so the output names one seed to replay instead of a
  // thousand.
  for (uint32_t seed = 1; seed <= 1000 && !HasFailure(); ++seed) granted += Interleave(seed);
  // Without a floor on the rewards, the at-most-once checks would also pass if no ad ever paid
  // out.
  EXPECT_GT(granted, 100);
  Constant::isAdmobInitialized = false;
}

}  // namespace
}  // namespace game
