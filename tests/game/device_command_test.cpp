// The device command and the device profiles as a player uses them, on the built executable: each
// phone's tier and effects, a broken profile, and races that a device tier leaves exactly as they are.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

using test_support::RunRacer;

TEST(DeviceCommandTest, EachPhonesTierWithItsReasonAndEffects) {
  struct Case {
    const char* profile;
    const char* tier;
    int textureLimit;
    int frameRate;
    bool shortCamera;
    bool notice;
    const char* memoryState;
  };
  const Case cases[] = {
      {"phone_6gb", "skip optimization", 0, -1, false, false, "OK"},
      {"phone_3gb", "mid-tier", 1, -1, false, true, "OK"},
      // 280 MB of 2 GB free: below 0.15 of the memory.
      {"phone_2gb", "very low", 1, 30, true, true, "ApproachingLimit"},
      {"phone_6gb_small_gpu", "very low", 1, 30, true, true, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    const auto run =
        RunRacer(std::string("device --json --device-profile ") + SLIDE_CONTENT_DIR "/devices/" + c.profile + ".json");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_TRUE(run.json.is_object()) << run.out;
    EXPECT_EQ(run.json["tier"], c.tier);
    EXPECT_FALSE(run.json["reason"].get<std::string>().empty());
    EXPECT_EQ(run.json["readings"]["platform"], "Android");
    const auto& effects = run.json["effects"];
    EXPECT_EQ(effects["textureLimit"], c.textureLimit);
    EXPECT_EQ(effects["targetFrameRate"], c.frameRate);
    EXPECT_EQ(effects["playerCameraFar"].is_null(), !c.shortCamera);
    EXPECT_EQ(effects["noticeShown"], c.notice);
    EXPECT_EQ(run.json["memory"]["state"], c.memoryState);
  }
  // A bare name finds the shipped profile too.
  EXPECT_EQ(RunRacer("device --json --device-profile phone_3gb").json["tier"], "mid-tier");
}

TEST(DeviceCommandTest, ThisMachineIsReadAndMeasured) {
  // SDL's dummy video driver has no OpenGL: no driver to tell the graphics memory.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const auto run = RunRacer("device --json");
  const auto text = RunRacer("device");
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.json["source"], "this machine");
  EXPECT_EQ(run.json["readings"]["graphicsMemoryMB"], "unknown");
  EXPECT_TRUE(run.json["checks"]["smallGraphicsMemory"]);
  EXPECT_EQ(run.json["tier"], "very low");
  EXPECT_EQ(run.json["readings"]["platform"], "Linux");
  EXPECT_GT(run.json["readings"]["systemMemoryMB"].get<int>(), 0);
  EXPECT_GT(run.json["readings"]["heapTotalMB"].get<int>(), 0);
  EXPECT_TRUE(run.json["memory"]["heapFree"].is_number());

  EXPECT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Tier: "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Memory state: "), std::string::npos) << text.out;
}

TEST(DeviceCommandTest, ABrokenProfileStopsWithOneLine) {
  test_support::TempDir dir;
  const auto broken = dir.path() / "phone.json";
  std::ofstream(broken) << R"({"deviceModel": "P", "systemMemoryMB": "lots"})";
  for (const std::string& profile : {broken.string(), (dir.path() / "missing.json").string()}) {
    SCOPED_TRACE(profile);
    const auto run = RunRacer("device --device-profile " + profile);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// The tier changes what is drawn, never the race: the same seed gives the same result and pose hash on
// every phone.
TEST(DeviceCommandTest, ADeviceTierLeavesTheRaceAsItIs) {
  const std::string race = "race --level 4 --seed 9 --autopilot weave --max-race-seconds 30 --json";
  test_support::TempDir plain;
  const auto reference = RunRacer(race + " --data-dir " + plain.path().string());
  ASSERT_EQ(reference.exitCode, 0) << reference.out;
  for (const char* profile : {"phone_6gb", "phone_3gb", "phone_2gb", "phone_6gb_small_gpu"}) {
    SCOPED_TRACE(profile);
    test_support::TempDir dir;
    const auto run = RunRacer(race + " --device-profile " + profile + " --data-dir " + dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.json, reference.json);
  }
}

}  // namespace
}  // namespace game
