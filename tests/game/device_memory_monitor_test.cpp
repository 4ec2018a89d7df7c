/*
 * Drives the memory monitor on phone readings set by hand and checks the state it settles on, when
 * it measures, what its listeners hear and that only one monitor survives. Heap and memory figures
 * become free shares, the shares become a state, and listeners are told when that state changes.
 * Engine time has to be advanced by the test, both for the delayed first measurement and for
 * destroyed objects to go. The last test sets no readings and checks only ranges, as its figures
 * depend on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/device/memory_monitor.h"
#include "tests/game/device_scene.h"

namespace game {
namespace {

using State = MemoryMonitor::MemoryState;
constexpr int64_t kMB = HandReadings::kMB;

class MemoryMonitorTest : public DeviceSceneTest {
 protected:
  void SetUp() override {
    listener_ = MemoryMonitor::OnMemoryStateChanged.AddListener([this](State s) { heard.push_back(s); });
  }
  // The event is static and outlives the fixture, so a listener left behind would write into a
  // destroyed object on the next change.
  void TearDown() override { MemoryMonitor::OnMemoryStateChanged.RemoveListener(listener_); }

  MemoryMonitor& Create() { return scene().CreateGameObject("MemoryMonitor").AddComponent<MemoryMonitor>(); }

  std::vector<State> heard;

 private:
  engine::ListenerId listener_ = 0;
};

TEST_F(MemoryMonitorTest, ClassifiesTheFreeSharesOfHeapAndMemory) {
  struct Case {
    double heap;
    double ram;
    int64_t totalRam;
    State state;
  };
  // The free share times this total gives the free bytes that the critical check also looks at:
  // 0.05 of 4 GB is about 214 million, while 0.05 of 5000 is 250.
  const int64_t fourGB = 4096 * kMB;
  const Case cases[] = {
      {0.5, 0.12, fourGB, State::ApproachingLimit},   // memory below 0.15 free
      {0.25, 0.05, fourGB, State::ApproachingLimit},  // memory critical, heap fine
      {0.2, 0.05, fourGB, State::Critical},           // the heap not above 0.2
      {0.19, 0.9, fourGB, State::Critical},           // a heap below 0.2 whatever the memory
      {0.35, 0.2, fourGB, State::OK},
      {0.29, 0.5, fourGB, State::ApproachingLimit},  // heap below 0.3
      {0.3, 0.15, fourGB, State::OK},                // both exactly at the near-critical marks
      {0.25, 0.05, 5000, State::Critical},           // 250 free bytes: not more than 300
      {0.5, 0.5, int64_t{1} << 40, State::OK},       // free bytes beyond the 32-bit range saturate
  };
  MemoryMonitor& monitor = Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heap << " " << c.ram << " " << c.totalRam);
    // Has to be set before the state is determined, since the free bytes are worked out from it.
    // One monitor serves all rows, so each result must also be independent of the state before it.
    monitor.totalRam = c.totalRam;
    monitor.DetermineMemoryState(c.heap, c.ram);
    EXPECT_EQ(monitor.CurrentMemoryState(), c.state);
  }
  // (400 - 300) / 400 = 0.25.
  EXPECT_DOUBLE_EQ(MemoryMonitor::CalculateAvailablePercentage(400.0, 300.0), 0.25);
}

TEST_F(MemoryMonitorTest, MeasuresTwoSecondsAfterItStartsAndTellsOnlyChanges) {
  HandReadings& phone = Hand();
  // Heap: 512 max, 480 allocated (0.0625 free): critical.
  phone.heap = {.maxBytes = 512 * kMB, .totalBytes = 500 * kMB, .freeBytes = 20 * kMB};
  engine::LogCapture log(engine::LogCapture::Channel::Game);
  MemoryMonitor& monitor = Create();
  RunUntil(1.9);
  EXPECT_EQ(phone.measurements, 0);
  EXPECT_EQ(monitor.CurrentMemoryState(), State::OK);
  RunUntil(2.1);
  EXPECT_EQ(monitor.CurrentMemoryState(), State::Critical);
  EXPECT_EQ(monitor.totalRam, 4096 * kMB);
  EXPECT_EQ(monitor.availableRam, 2048 * kMB);
  // The allocated heap is derived, not read: total minus free, 524288000 - 20971520 = 503316480.
  EXPECT_TRUE(
      log.Contains("KV >> maxHeap:536870912 totalMemory:524288000 freeMemory:20971520 allocatedHeap:503316480"));
  EXPECT_TRUE(log.Contains("KV >> checking CantServeAd heapPercent 0.0625"));
  EXPECT_TRUE(log.Contains("KV >> checking CantServeAd ramPercent 0.5"));

  // Later only when asked; the same state twice is told once.
  RunUntil(10.0);
  EXPECT_EQ(phone.measurements, 2);
  // Passing true measures again; the state is still critical, so the listeners hear nothing new.
  EXPECT_TRUE(monitor.CriticalMemoryState(true));
  EXPECT_EQ(heard, std::vector<State>{State::Critical});
  // Now 100 - 20 = 80 MB are allocated and (512 - 80) / 512 = 0.84 of the heap is free. Asking
  // with false still returns the stored state; only the call with true sees the change.
  phone.heap.totalBytes = 100 * kMB;
  EXPECT_EQ(monitor.GetMemoryState(false), State::Critical);
  EXPECT_EQ(monitor.GetMemoryState(true), State::OK);
  EXPECT_EQ(heard, (std::vector<State>{State::Critical, State::OK}));
  EXPECT_TRUE(log.Contains("KV >> checking CantServeAd OK"));
}

TEST_F(MemoryMonitorTest, OnAPlatformItDoesNotKnowItReportsOKWithoutMeasuring) {
  for (const char* platform : {"iOS", ""}) {
    SCOPED_TRACE(platform);
    HandReadings& phone = Hand();
    phone.platformName = platform;
    MemoryMonitor& monitor = Create();
    monitor.totalRam = 4096 * kMB;
    // Forces a critical state first, so the OK below shows that evaluating resets it and does not
    // merely leave the initial value.
    monitor.DetermineMemoryState(0.1, 0.5);
    ASSERT_EQ(monitor.CurrentMemoryState(), State::Critical);
    EXPECT_FALSE(monitor.IsSupportedPlatform());
    monitor.EvaluateMemoryState();
    EXPECT_EQ(monitor.CurrentMemoryState(), State::OK);
    EXPECT_EQ(phone.measurements, 0);
    // The old monitor must be gone before the next round, or the one created there would be the
    // surplus one.
    engine::Destroy(monitor.gameObject());
    engine.Frame();
  }
  // Unknown figures cannot be measured either: no division by zero, nothing wrong.
  HandReadings& hidden = Hand();
  hidden.memory = {};
  MemoryMonitor& monitor = Create();
  monitor.EvaluateMemoryState();
  EXPECT_EQ(monitor.CurrentMemoryState(), State::OK);
  // The share stays empty although only the memory figures were cleared, so this OK does not come
  // from a computed share.
  EXPECT_FALSE(monitor.heapPercent);
}

TEST_F(MemoryMonitorTest, OneMonitorPerRunWhateverBuildsOne) {
  MemoryMonitor& first = Create();
  engine.Frame();
  // Held through a Ref because the surplus monitor is destroyed during the next frame, after which
  // a plain reference would dangle while the Ref tests false.
  const engine::Ref<MemoryMonitor> second = Create();
  engine.Frame();
  EXPECT_EQ(MemoryMonitor::instance, &first);
  EXPECT_FALSE(second);
  EXPECT_EQ(MemoryMonitor::Instance(), &first);

  engine::Destroy(first.gameObject());
  engine.Frame();
  EXPECT_FALSE(MemoryMonitor::instance);
  // Instance() builds a monitor when there is none, whereas the instance field only tells whether
  // one exists.
  MemoryMonitor* made = MemoryMonitor::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject().name(), "MemoryMonitor");
}

TEST_F(MemoryMonitorTest, ThisMachineMeasuresAsShares) {
  MemoryMonitor& monitor = Create();
  monitor.EvaluateMemoryState();
  ASSERT_TRUE(monitor.heapPercent && monitor.ramPercent);
  EXPECT_GT(*monitor.heapPercent, 0.0);
  EXPECT_LE(*monitor.heapPercent, 1.0);
  EXPECT_GE(*monitor.ramPercent, 0.0);
  EXPECT_LE(*monitor.ramPercent, 1.0);
  EXPECT_GT(monitor.totalRam, monitor.availableRam);
}

}  // namespace
}  // namespace game
