/*
 * Drives LocalAdsNetwork with a hand-stepped clock and checks when, on which thread and with what
 * error its loads end; the AdsConfig tests check how faults in the configuration are reported. A
 * network test initialises, runs the clock past the start-up time, asks for a load and runs on
 * until the callback has stored its result.
 */
#include "sdk/ads/local_ads_network.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/loop/main_thread_queue.h"

namespace sdk {
namespace {

// The network on a bare main-thread queue: the test is the main thread and drains it by hand.
struct Network {
  explicit Network(AdsConfig config) : network(std::move(config), 3, queue) {}
  // Continues from the time the last call reached, so successive calls share one clock and take
  // absolute times.
  void RunTo(double seconds) {
    for (; now < seconds; now += 0.02) queue.Drain(now);
  }
  // Declared before the network, which is built with it, so it also outlives the network.
  engine::MainThreadQueue queue;
  LocalAdsNetwork network;
  double now = 0.0;
};

TEST(LocalAdsNetwork, LoadResultsComeFromTheNetworksThreadAfterTheirLatency) {
  AdsConfig config;
  config.initSeconds = 0.5f;
  config.rewarded.loadSeconds = 1.f;
  Network net(config);
  bool initialised = false;
  net.network.Initialize([&](std::vector<AdapterStatus>) { initialised = true; });
  net.RunTo(0.6);
  ASSERT_TRUE(initialised);
  std::optional<double> loadedAt;
  bool offMain = false;
  const std::thread::id main = std::this_thread::get_id();
  net.network.Load(AdFormat::Rewarded, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<std::string>) {
    offMain = std::this_thread::get_id() != main;
    if (ad) loadedAt = net.now;
  });
  net.RunTo(3.0);
  ASSERT_TRUE(loadedAt);
  // The load is asked for at about 0.6 and takes 1.0, hence 1.6; the tolerance covers one 0.02
  // step of the clock.
  EXPECT_NEAR(*loadedAt, 1.6, 0.03);
  EXPECT_TRUE(offMain);
}

TEST(LocalAdsNetwork, UnfilledLoadsReturnOneOfTheConfiguredErrorsAndOfflineLoadsSaySo) {
  for (bool reachable : {true, false}) {
    AdsConfig config;
    config.initSeconds = 0.f;
    config.networkReachable = reachable;
    config.interstitial.fillRate = 0.f;
    config.interstitial.errors = {"NoFill", "InvalidRequest"};
    Network net(config);
    net.network.Initialize({});
    net.RunTo(0.1);
    std::optional<std::string> error;
    net.network.Load(AdFormat::Interstitial, "unit",
                     [&](std::shared_ptr<FullScreenAd>, std::optional<std::string> e) { error = e; });
    net.RunTo(2.0);
    ASSERT_TRUE(error);
    if (reachable) {
      EXPECT_TRUE(*error == "NoFill" || *error == "InvalidRequest") << *error;
    } else {
      // This text is not among the configured errors, so being unreachable takes precedence over
      // them.
      EXPECT_EQ(*error, "Offline");
    }
  }
}

TEST(AdsConfig, FaultsAreReportedWithTheirPath) {
  engine::JsonReader reader("ads.json");
  const auto document = reader.Parse(R"({"formats": {"rewarded": {"fillRate": 1.5}}, "show": {"sconds": 3},
                                         "consent": {"status": "Maybe"}})");
  ASSERT_TRUE(document);
  const AdsConfig config = AdsConfig::Read(reader.Root(*document));
  // One error each for the fill rate of 1.5, the unknown key and the unknown status: reading goes
  // on after a fault.
  ASSERT_EQ(reader.errors().size(), 3u);
  EXPECT_EQ(config.rewarded.fillRate, 1.f) << "a rejected value keeps its default";
  std::string all;
  for (const auto& error : reader.errors()) all += error.ToString() + "\n";
  EXPECT_NE(all.find("formats.rewarded.fillRate"), std::string::npos) << all;
  EXPECT_NE(all.find("sconds"), std::string::npos) << all;
  EXPECT_NE(all.find("Maybe"), std::string::npos) << all;
}

TEST(AdsConfig, TheShippedFileIsSound) {
  std::vector<engine::ContentError> errors;
  AdsConfig::Load(std::string(SLIDE_CONTENT_DIR) + "/ads.json", errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
}

}  // namespace
}  // namespace sdk
