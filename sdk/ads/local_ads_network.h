#pragma once
// The ads network of this machine: it serves ads as the configuration says, with its latencies, fill
// rates, errors and viewer behaviour, drawing from one seeded stream on the main thread so a session
// plays the same for the same seed. Its callbacks come from its worker thread (sdk/service_timeline.h).
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "sdk/ads/ads_config.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/service_timeline.h"

namespace sdk {

class LocalAdsNetwork : public AdsSdk {
 public:
  LocalAdsNetwork(AdsConfig config, uint32_t seed, engine::MainThreadQueue& mainThread);
  ~LocalAdsNetwork() override;

  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  void Initialize(std::function<void(std::vector<AdapterStatus>)> done) override;
  void Load(AdFormat format, std::string_view adUnitId, LoadCallback done) override;
  std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId) override;
  void RunOnMainThread(std::function<void()> action) override;
  void SetAdapterConsent(std::string_view network, std::string_view key, bool value) override;

  // The full-screen ad on screen, for the window to draw; nothing when none is.
  struct Showing {
    AdFormat format;
    double openedAt;  // real time
    double closesAt;  // when it closes on its own if the viewer waits
  };
  std::optional<Showing> showing() const;
  // The viewer taps the close button of the ad on screen; a rewarded ad closed early grants nothing.
  void CloseShowingAd();
  bool bannerVisible() const;

  const AdsConfig& config() const { return config_; }
  uint32_t seed() const { return seed_; }

  // What the network draws, in order: each chance as the value that decided it, each pick of a text as
  // its index. Main thread. A recorded race keeps its draws, and its replay has them drawn again before
  // the seeded stream's.
  void StartDrawLog();
  std::vector<float> TakeDrawLog();
  void PlayDraws(std::vector<float> draws);

  // Every consent passed to an adapter, in order.
  std::vector<std::string> adapterConsents() const;
  ServiceTimeline& timeline() { return timeline_; }

 private:
  class Ad;
  class Banner;
  friend class Ad;
  friend class Banner;

  const AdFormatConfig& FormatConfig(AdFormat format) const;
  bool Draw(float chance);
  const std::string& Pick(const std::vector<std::string>& texts);
  // The next draw, one to play again first if any is left, else from the stream; logged when a log is kept.
  float NextDraw(float fromStream);
  // Delivers an ad notification where the network's option says.
  void Notify(std::function<void()> event);

  AdsConfig config_;
  uint32_t seed_;
  engine::RandomStream random_;
  std::vector<float> toPlay_;  // in reverse order, the next at the back
  std::optional<std::vector<float>> drawLog_;
  ServiceTimeline timeline_;
  mutable std::mutex mutex_;
  bool eventsOnMainThread_ = false;
  bool initialized_ = false;
  std::weak_ptr<Ad> showing_;
  std::weak_ptr<Banner> banner_;
  std::vector<std::string> adapterConsents_;
};

}  // namespace sdk
