/*
 * Checks that a quality level applies its preset and that the single setters limit what they
 * accept. QualitySettings is shared by the whole process, so the fixture returns to the highest
 * level after each test; the preset test relies on finding that level when it begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/device/quality_settings.h"

using namespace engine;

namespace {

class DeviceQuality : public ::testing::Test {
 protected:
  ~DeviceQuality() override { QualitySettings::SetQualityLevel(highest()); }
  static int highest() { return static_cast<int>(QualitySettings::names().size()) - 1; }
};

TEST_F(DeviceQuality, LevelsApplyTheirPresets) {
  ASSERT_GE(QualitySettings::names().size(), 2u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), highest());
  // Read while the highest level is active, so the last check compares against the preset itself
  // and not a number copied into the test.
  int highAntiAliasing = QualitySettings::antiAliasing();

  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);

  // Without expensive changes the anti-aliasing stays while the rest follows the level.
  QualitySettings::SetQualityLevel(highest(), false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), highest());
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  QualitySettings::SetQualityLevel(highest(), true);
  EXPECT_EQ(QualitySettings::antiAliasing(), highAntiAliasing);
}

TEST_F(DeviceQuality, LevelOutOfRangeIsIgnoredWithAWarning) {
  QualitySettings::SetQualityLevel(0);
  // The nearest indices on either side of the valid range. Each must leave level 0 in place and
  // log exactly one line.
  for (int index : {-1, highest() + 1}) {
    LogCapture log(LogCapture::Channel::Engine);
    QualitySettings::SetQualityLevel(index);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(DeviceQuality, SettersKeepValuesInRange) {
  struct Case {
    int requested, antiAliasing;
  };
  // Requests drop to the nearest supported count of 0, 2, 4 or 8: 3 becomes 2, 6 becomes 4, 16
  // stops at 8, and both -1 and 1 turn it off.
  for (Case c : std::vector<Case>{{-1, 0}, {1, 0}, {2, 2}, {3, 2}, {6, 4}, {8, 8}, {16, 8}}) {
    QualitySettings::SetAntiAliasing(c.requested);
    EXPECT_EQ(QualitySettings::antiAliasing(), c.antiAliasing) << c.requested;
  }
  // The limit is held between 0 and 3, so 7 becomes 3 and -2 becomes 0.
  QualitySettings::SetGlobalTextureMipmapLimit(7);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 3);
  QualitySettings::SetGlobalTextureMipmapLimit(-2);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
  QualitySettings::SetVSyncCount(9);
  EXPECT_EQ(QualitySettings::vSyncCount(), 4);
  QualitySettings::SetShadowDistance(-10.f);
  EXPECT_EQ(QualitySettings::shadowDistance(), 0.f);
  QualitySettings::SetPixelLightCount(-3);
  EXPECT_EQ(QualitySettings::pixelLightCount(), 0);
}

}  // namespace
