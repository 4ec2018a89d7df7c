#pragma once
// Readings a test writes by hand, and a scene that steps frames with the device managers in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/device_readings.h"
#include "engine/device/system_info.h"
#include "engine/loop/engine.h"
#include "support/device_state.h"

namespace game {

class HandReadings : public engine::DeviceReadings {
 public:
  static constexpr int64_t kMB = 1024 * 1024;

  std::string platformName = "Android";
  engine::MemoryStatus memory{.totalBytes = 4096 * kMB, .availableBytes = 2048 * kMB, .cgroupLimitBytes = {}};
  engine::HeapStatus heap{.maxBytes = 512 * kMB, .totalBytes = 128 * kMB, .freeBytes = 28 * kMB};
  int processors = 8;
  int frequencyMHz = 2000;
  std::optional<int> graphicsMB = 1024;
  int measurements = 0;  // how often the memory figures were read

  std::string platform() override { return platformName; }
  std::string deviceModel() override { return "Hand-written phone"; }
  engine::MemoryStatus Memory() override {
    ++measurements;
    return memory;
  }
  engine::HeapStatus Heap() override {
    ++measurements;
    return heap;
  }
  int processorCount() override { return processors; }
  int processorFrequencyMHz() override { return frequencyMHz; }
  std::optional<int> graphicsMemoryMB() override { return graphicsMB; }
  std::string source() override { return "a test"; }
};

class DeviceSceneTest : public ::testing::Test {
 protected:
  // The hand readings in place of this machine's.
  HandReadings& Hand() {
    auto readings = std::make_shared<HandReadings>();
    engine::SystemInfo::SetReadings(readings);
    hand_ = readings;
    return *readings;
  }
  // Frames until `seconds` of game time have passed since the scene began.
  void RunUntil(double seconds) {
    while (engine.clock().time + engine.options().frameStep * 0.5 < seconds) engine.Frame();
  }
  engine::Scene& scene() { return engine.scenes().active(); }

  test_support::DeviceState device;
  engine::Engine engine;

 private:
  std::shared_ptr<HandReadings> hand_;
};

}  // namespace game
