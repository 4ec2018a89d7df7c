#pragma once
// The mobile ads network as the game's ad back end sees it: initialisation with mediation adapters,
// full-screen ads (interstitial, rewarded, app-open) loaded per ad unit, and a bottom banner. Load
// results, rewards and paid notifications arrive on the network's own thread; the other notifications
// of an ad do too unless the network is told to raise them on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen };

struct AdapterStatus {
  std::string className;
  std::string description;
  bool ready = true;
};

struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdReward {
  std::string type = "coins";
  double amount = 1.0;
};

// What an ad tells its owner. Any member may be empty.
struct FullScreenAdEvents {
  std::function<void(AdValue)> paid;
  std::function<void()> impression, clicked, opened, closed;
  std::function<void(std::string)> failedToShow;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  // Main thread. Replaces the listeners.
  virtual void SetEvents(FullScreenAdEvents events) = 0;
  // Loaded, not yet shown, not destroyed.
  virtual bool CanShowAd() const = 0;
  // `onReward` (rewarded ads) is called from the network's thread when the viewer has earned it.
  virtual void Show(std::function<void(AdReward)> onReward = {}) = 0;
  // No notification of the ad arrives after this.
  virtual void Destroy() = 0;
};

struct BannerEvents {
  std::function<void(std::string response)> loaded;
  std::function<void(std::string error)> loadFailed;
  std::function<void(AdValue)> paid;
  std::function<void()> impression, clicked, opened, closed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetEvents(BannerEvents events) = 0;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool visible() const = 0;
};

using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<std::string> error)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  // `done` receives each adapter's state, on the network's thread.
  virtual void Initialize(std::function<void(std::vector<AdapterStatus>)> done) = 0;
  virtual void Load(AdFormat format, std::string_view adUnitId, LoadCallback done) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId) = 0;
  // The network's main-thread executor.
  virtual void RunOnMainThread(std::function<void()> action) = 0;
  // Consent passed to a mediation adapter, such as ("UnityAds", "gdpr.consent", true).
  virtual void SetAdapterConsent(std::string_view network, std::string_view key, bool value) = 0;

  // The network of this process, installed by the command that runs the game; null when none is, and
  // the game then serves no ads.
  static AdsSdk* Installed() { return installed_; }
  static void Install(AdsSdk* network) { installed_ = network; }

 private:
  inline static AdsSdk* installed_ = nullptr;
};

}  // namespace sdk
