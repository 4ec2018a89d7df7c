#pragma once
// The device state the device managers change (the readings, the texture limit, the frame-rate target,
// the device flags) as a fresh process has it, from the object's making until it goes; optionally with one of
// the shipped phone profiles in place of this machine's readings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/application.h"
#include "engine/device/profile_readings.h"
#include "engine/device/quality_settings.h"
#include "engine/device/system_info.h"
#include "game/device/render_settings_manager.h"
#include "game/save/constant.h"

namespace test_support {

// content/devices/<name>.json; a test fails when it does not load.
inline std::shared_ptr<engine::ProfileReadings> ShippedProfile(const std::string& name) {
  std::vector<engine::ContentError> errors;
  auto profile = engine::ProfileReadings::Load(SLIDE_CONTENT_DIR "/devices/" + name + ".json", errors);
  EXPECT_TRUE(profile) << (errors.empty() ? name : errors.front().ToString());
  return profile;
}

class DeviceState {
 public:
  DeviceState() { Reset(); }
  explicit DeviceState(const std::string& profile) {
    Reset();
    engine::SystemInfo::SetReadings(ShippedProfile(profile));
  }
  ~DeviceState() { Reset(); }
  DeviceState(const DeviceState&) = delete;
  DeviceState& operator=(const DeviceState&) = delete;

 private:
  static void Reset() {
    engine::SystemInfo::SetReadings(nullptr);
    engine::SystemInfo::Override({});
    const int highest = static_cast<int>(engine::QualitySettings::names().size()) - 1;
    engine::QualitySettings::SetQualityLevel(highest);
    engine::Application::SetTargetFrameRate(-1);
    game::Constant::isLowEndDevice = false;
    game::Constant::explicitPlayerCameraFar = -100.f;
    game::Constant::explicitSecondaryCameraFar = -100.f;
    game::RenderSettingsManager::onLowOnMemory = false;
    game::RenderSettingsManager::isLowEndDevice = false;
  }
};

}  // namespace test_support
