/*
 * Serves ads without a real network: each load or show decides its outcome from the configured
 * chances during the call itself, then schedules the results on a timeline. No scheduled task
 * draws a random number, so the order of calls alone fixes the order of draws. Tasks hold their ad
 * or banner by shared pointer, while the network keeps only weak ones. Listeners are copied out
 * under a lock and invoked after its release, so they may call back in. Loads of full-screen ads
 * fail until the delay of Initialize has passed.
 */
#include "sdk/ads/local_ads_network.h"

#include <algorithm>

namespace sdk {
namespace {

// The network's own delays, too short to matter to a viewer but never zero: nothing comes back
// within the call that asked for it.
constexpr double kOpenSeconds = 0.05;
constexpr double kImpressionSeconds = 0.5;
constexpr double kCloseTapSeconds = 0.02;
constexpr int64_t kPaidMicros = 1500;

}  // namespace

// Its life is three one-way flags: shown, closed and destroyed. It refers to the network by plain
// reference, so the network must outlive it. Its own mutex and the network's are taken one after
// the other, never nested.
class LocalAdsNetwork::Ad : public FullScreenAd, public std::enable_shared_from_this<Ad> {
 public:
  Ad(LocalAdsNetwork& network, AdFormat format) : network_(network), format_(format) {}

  AdFormat format() const override { return format_; }

  void SetEvents(FullScreenAdEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }

  bool CanShowAd() const override {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
  }

  void Show(std::function<void(AdReward)> onReward) override {
    std::shared_ptr<Ad> self = shared_from_this();
    {
      std::lock_guard lock(mutex_);
      if (shown_ || destroyed_) {
        // A second Show reports its failure later, like other results, and leaves the first one's
        // reward callback in place. After Destroy the failure is dropped.
        network_.timeline_.Schedule(kOpenSeconds, [self] { self->FailToShow("The ad has already been shown."); });
        return;
      }
      shown_ = true;
      onReward_ = std::move(onReward);
    }
    const AdsConfig& config = network_.config_;
    // The ad stays marked as shown even when opening fails, so the owner has to load another.
    if (network_.Draw(config.showFailRate)) {
      const std::string error = network_.Pick(config.showErrors);
      network_.timeline_.Schedule(kOpenSeconds, [self, error] { self->FailToShow(error); });
      return;
    }
    const bool rewarded = format_ == AdFormat::Rewarded;
    const bool leavesEarly = rewarded && network_.Draw(config.closeBeforeRewardRate);
    // With showSeconds 5 and rewardAfterSeconds 4, the reward falls at 4.05 s and the close at
    // 5.05 s; a viewer who leaves early closes at 2.05 s, before any reward. With showSeconds 3
    // the larger rewardAt wins and the close moves to 4.1 s, so the reward still comes first.
    const double rewardAt = kOpenSeconds + config.rewardAfterSeconds;
    const double closeAt = leavesEarly ? kOpenSeconds + config.rewardAfterSeconds / 2.0
                                       : kOpenSeconds + std::max<double>(config.showSeconds, rewardAt);
    {
      std::lock_guard lock(network_.mutex_);
      // Set at the call, not at the opening: showing() can report an ad whose openedAt is still
      // 0.05 s ahead. The scheduled tasks keep the ad alive behind this weak pointer.
      network_.showing_ = self;
    }
    showingFrom_ = network_.timeline_.now() + kOpenSeconds;
    closesAt_ = network_.timeline_.now() + closeAt;
    ServiceTimeline& timeline = network_.timeline_;
    timeline.Schedule(kOpenSeconds, [self] {
      self->Paid();
      self->Raise(&FullScreenAdEvents::opened);
    });
    timeline.Schedule(kOpenSeconds + kImpressionSeconds, [self] { self->Raise(&FullScreenAdEvents::impression); });
    if (rewarded && !leavesEarly) timeline.Schedule(rewardAt, [self] { self->Reward(); });
    timeline.Schedule(closeAt, [self] { self->Close(); });
  }

  void Destroy() override {
    std::lock_guard lock(mutex_);
    // Tasks already scheduled still run, but find this flag and raise nothing; Close still clears
    // the network's showing_. Emptying the callbacks lets go of whatever they captured.
    destroyed_ = true;
    events_ = {};
    onReward_ = {};
  }

  // The viewer's close tap: what has not happened yet never will.
  void CloseNow() {
    // Whatever falls due in the 0.02 s before the close still happens: a tap at 4.04 s closes at
    // 4.06 s, after a reward due at 4.05 s.
    std::shared_ptr<Ad> self = shared_from_this();
    network_.timeline_.Schedule(kCloseTapSeconds, [self] { self->Close(); });
  }

  double openedAt() const { return showingFrom_; }
  double closesAt() const { return closesAt_; }

 private:
  void Paid() {
    std::function<void(AdValue)> paid;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_ || closed_) return;
      paid = events_.paid;
    }
    if (paid) paid(AdValue{kPaidMicros, "USD"});  // paid notifications come from the network's thread
  }

  void Reward() {
    std::function<void(AdReward)> reward;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_ || closed_) return;
      reward = std::exchange(onReward_, {});
    }
    if (reward) reward(AdReward{});
  }

  void Close() {
    {
      std::lock_guard lock(mutex_);
      // A tap and the ad's own timer both end here; the first to come wins and the other does
      // nothing.
      if (closed_) return;
      closed_ = true;
      onReward_ = {};
    }
    {
      std::lock_guard lock(network_.mutex_);
      // Another ad may have been shown since, and its entry has to stay.
      if (network_.showing_.lock().get() == this) network_.showing_.reset();
    }
    Raise(&FullScreenAdEvents::closed);
  }

  void FailToShow(const std::string& error) {
    std::function<void(std::string)> failed;
    {
      std::lock_guard lock(mutex_);
      // closed_ is not tested here: a Show after the ad has closed must still report its failure.
      if (destroyed_) return;
      failed = events_.failedToShow;
    }
    if (failed) network_.Notify([failed, error] { failed(error); });
  }

  void Raise(std::function<void()> FullScreenAdEvents::*member) {
    std::function<void()> event;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_) return;
      // Close sets closed_ before raising, so the closed event must pass this test. An impression
      // due at 0.55 s is dropped if the ad closed at 0.3 s.
      if (member != &FullScreenAdEvents::closed && closed_) return;
      event = events_.*member;
    }
    if (event) network_.Notify(std::move(event));
  }

  LocalAdsNetwork& network_;
  const AdFormat format_;
  mutable std::mutex mutex_;
  FullScreenAdEvents events_;
  std::function<void(AdReward)> onReward_;
  bool shown_ = false;
  bool closed_ = false;
  bool destroyed_ = false;
  double showingFrom_ = 0.0;
  double closesAt_ = 0.0;
};

class LocalAdsNetwork::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  explicit Banner(LocalAdsNetwork& network) : network_(network) {}

  void SetEvents(BannerEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }

  void LoadAd() override {
    std::shared_ptr<Banner> self = shared_from_this();
    const AdFormatConfig& format = network_.config_.banner;
    const bool reachable = network_.config_.networkReachable;
    const bool filled = reachable && network_.Draw(format.fillRate);
    // Offline takes no draw. A reachable load picks an error even when filled and leaves it
    // unused; that pick takes a draw, so skipping it would shift the later ones.
    const std::string error = reachable ? network_.Pick(format.errors) : std::string("Offline");
    network_.timeline_.Schedule(format.loadSeconds, [self, filled, error] {
      BannerEvents events;
      {
        std::lock_guard lock(self->mutex_);
        if (self->destroyed_) return;
        // A failed reload also makes a visible banner invisible until a later load is filled.
        self->loaded_ = filled;
        events = self->events_;
      }
      if (filled) {
        if (events.loaded) self->network_.Notify([loaded = events.loaded] { loaded("local banner"); });
        if (events.impression) self->network_.Notify(events.impression);
        if (events.paid) self->network_.Notify([paid = events.paid] { paid(AdValue{kPaidMicros / 10, "USD"}); });
      } else if (events.loadFailed) {
        self->network_.Notify([failed = events.loadFailed, error] { failed(error); });
      }
    });
  }

  void Show() override {
    std::lock_guard lock(mutex_);
    hidden_ = false;
  }
  void Hide() override {
    std::lock_guard lock(mutex_);
    hidden_ = true;
  }
  void Destroy() override {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    events_ = {};
  }
  bool visible() const override {
    std::lock_guard lock(mutex_);
    return loaded_ && !hidden_ && !destroyed_;
  }

 private:
  LocalAdsNetwork& network_;
  mutable std::mutex mutex_;
  BannerEvents events_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

LocalAdsNetwork::LocalAdsNetwork(AdsConfig config, uint32_t seed, engine::MainThreadQueue& mainThread)
    : config_(std::move(config)), seed_(seed), random_(seed), timeline_(mainThread) {}

LocalAdsNetwork::~LocalAdsNetwork() = default;

void LocalAdsNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  std::lock_guard lock(mutex_);
  eventsOnMainThread_ = onMainThread;
}

void LocalAdsNetwork::Initialize(std::function<void(std::vector<AdapterStatus>)> done) {
  std::vector<AdapterStatus> adapters;
  for (const AdapterConfig& adapter : config_.adapters) {
    adapters.push_back({adapter.className, adapter.description, adapter.ready});
  }
  timeline_.Schedule(config_.initSeconds, [this, done = std::move(done), adapters = std::move(adapters)] {
    {
      std::lock_guard lock(mutex_);
      // Set before done runs, so a Load made from that callback is accepted.
      initialized_ = true;
    }
    if (done) done(adapters);
  });
}

void LocalAdsNetwork::Load(AdFormat format, std::string_view /*adUnitId*/, LoadCallback done) {
  const AdFormatConfig& settings = FormatConfig(format);
  bool initialized;
  {
    std::lock_guard lock(mutex_);
    initialized = initialized_;
  }
  std::optional<std::string> error;
  // An uninitialised or offline load takes no draw. Otherwise, with fillRate 0.9, a draw of 0.95
  // is not below it and the load fails, which costs a second draw for the error text if any are
  // listed.
  if (!initialized) {
    error = "Internal error: the ads network is not initialised.";
  } else if (!config_.networkReachable) {
    error = "Offline";
  } else if (!Draw(settings.fillRate)) {
    error = Pick(settings.errors);
  }
  // Exactly one of ad and error is set. The ad exists already but is handed over only after
  // loadSeconds.
  std::shared_ptr<Ad> ad = error ? nullptr : std::make_shared<Ad>(*this, format);
  timeline_.Schedule(settings.loadSeconds, [done = std::move(done), ad, error] {
    if (done) done(ad, error);
  });
}

std::shared_ptr<BannerView> LocalAdsNetwork::CreateBannerView(std::string_view /*adUnitId*/) {
  auto banner = std::make_shared<Banner>(*this);
  std::lock_guard lock(mutex_);
  // Only the newest banner counts for bannerVisible; the caller owns it.
  banner_ = banner;
  return banner;
}

void LocalAdsNetwork::RunOnMainThread(std::function<void()> action) { timeline_.mainThread().Post(std::move(action)); }

void LocalAdsNetwork::SetAdapterConsent(std::string_view network, std::string_view key, bool value) {
  std::lock_guard lock(mutex_);
  adapterConsents_.push_back(std::string(network) + ":" + std::string(key) + "=" + (value ? "true" : "false"));
}

std::optional<LocalAdsNetwork::Showing> LocalAdsNetwork::showing() const {
  std::shared_ptr<Ad> ad;
  {
    std::lock_guard lock(mutex_);
    ad = showing_.lock();
  }
  if (!ad) return std::nullopt;
  return Showing{ad->format(), ad->openedAt(), ad->closesAt()};
}

void LocalAdsNetwork::CloseShowingAd() {
  std::shared_ptr<Ad> ad;
  {
    std::lock_guard lock(mutex_);
    ad = showing_.lock();
  }
  if (ad) ad->CloseNow();
}

bool LocalAdsNetwork::bannerVisible() const {
  std::shared_ptr<Banner> banner;
  {
    std::lock_guard lock(mutex_);
    banner = banner_.lock();
  }
  return banner && banner->visible();
}

std::vector<std::string> LocalAdsNetwork::adapterConsents() const {
  std::lock_guard lock(mutex_);
  return adapterConsents_;
}

const AdFormatConfig& LocalAdsNetwork::FormatConfig(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return config_.interstitial;
    case AdFormat::Rewarded: return config_.rewarded;
    case AdFormat::AppOpen: return config_.appOpen;
  }
  return config_.interstitial;
}

// random_.value() is evaluated even when a played value replaces it, so the stream moves on during
// a replay too. Chances of 1 or more, or 0 or less, are settled without a draw and leave no log
// entry.
bool LocalAdsNetwork::Draw(float chance) {
  if (chance >= 1.f) return true;
  if (chance <= 0.f) return false;
  return NextDraw(random_.value()) < chance;
}

const std::string& LocalAdsNetwork::Pick(const std::vector<std::string>& texts) {
  static const std::string kUnknown = "Unknown";
  if (texts.empty()) return kUnknown;
  const int last = static_cast<int>(texts.size()) - 1;
  // A played-again index past this list's end (another file's draws) takes its last text.
  const int index = static_cast<int>(NextDraw(static_cast<float>(random_.Range(0, last + 1))));
  return texts[static_cast<size_t>(std::clamp(index, 0, last))];
}

float LocalAdsNetwork::NextDraw(float fromStream) {
  float drawn = fromStream;
  if (!toPlay_.empty()) {
    drawn = toPlay_.back();
    toPlay_.pop_back();
  }
  if (drawLog_) drawLog_->push_back(drawn);
  return drawn;
}

void LocalAdsNetwork::StartDrawLog() { drawLog_.emplace(); }

std::vector<float> LocalAdsNetwork::TakeDrawLog() {
  std::vector<float> log = std::move(drawLog_).value_or(std::vector<float>{});
  // Moving the value out leaves the optional engaged, so this reset is what stops the logging.
  drawLog_.reset();
  return log;
}

// Reversed so that pop_back yields the first: 0.2, 1, 0.7 is stored as 0.7, 1, 0.2. Draws left
// over from an earlier call are replaced.
void LocalAdsNetwork::PlayDraws(std::vector<float> draws) { toPlay_.assign(draws.rbegin(), draws.rend()); }

void LocalAdsNetwork::Notify(std::function<void()> event) {
  bool onMainThread;
  {
    std::lock_guard lock(mutex_);
    onMainThread = eventsOnMainThread_;
  }
  if (onMainThread) {
    timeline_.mainThread().Post(std::move(event));
  } else {
    event();
  }
}

}  // namespace sdk
