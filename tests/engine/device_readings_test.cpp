// The desktop's device readings from fixture copies of /proc and /sys (a container on cgroup v2, a
// machine on cgroup v1 whose parent group has the limit, a desktop session without any limit), the
// phone profiles that replace them, and the memory pressure that turns into low-memory warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/application.h"
#include "engine/device/kernel_readings.h"
#include "engine/device/kernel_text.h"
#include "engine/device/memory_pressure.h"
#include "engine/device/profile_readings.h"
#include "engine/device/system_info.h"
#include "testkit/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMB = 1024 * 1024;
const fs::path kFixtures = fs::path(SLIDE_TEST_FIXTURES) / "device";

TEST(DeviceReadings, KernelFilesOfThreeKindsOfMachine) {
  struct Case {
    const char* root;
    int64_t totalMB;
    int64_t availableMB;
    std::optional<int64_t> cgroupLimitMB;
    int64_t heapMaxMB;
    int64_t heapTotalMB;
    int processors;
    int frequencyMHz;
    const char* model;
  };
  const Case cases[] = {
      // The parent group's 3 GiB bind; 1.5 GiB used of which 0.5 GiB is cache the kernel can drop; the
      // address-space limit of 2 GiB caps the heap; four processors allowed of sixteen.
      {"container_v2", 3072, 2048, 3072, 2048, 200, 4, 3200, "Racing Rig 9000"},
      // v1: the parent's 1 GiB limit, 600 MiB used of which 100 MiB is inactive cache.
      {"machine_v1", 1024, 524, 1024, 1024, 100, 4, 2596, "AMD EPYC"},
      // No limit anywhere; a kernel without MemAvailable; an ARM board names its hardware.
      {"host_v2", 7812, 410, std::nullopt, 7812, 50, 4, 0, "Test Board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    KernelReadings readings(kFixtures / c.root, [] { return int64_t{8} * kMB; });
    const MemoryStatus memory = readings.Memory();
    EXPECT_EQ(memory.totalBytes / kMB, c.totalMB);
    EXPECT_EQ(memory.availableBytes / kMB, c.availableMB);
    EXPECT_EQ(memory.cgroupLimitBytes ? std::optional<int64_t>(*memory.cgroupLimitBytes / kMB) : std::nullopt,
              c.cgroupLimitMB);
    const HeapStatus heap = readings.Heap();
    EXPECT_EQ(heap.maxBytes / kMB, c.heapMaxMB);
    EXPECT_EQ(heap.totalBytes / kMB, c.heapTotalMB);
    EXPECT_EQ(heap.freeBytes, 8 * kMB);
    EXPECT_EQ(readings.processorCount(), c.processors);
    EXPECT_EQ(readings.processorFrequencyMHz(), c.frequencyMHz);
    EXPECT_EQ(readings.deviceModel(), c.model);
    EXPECT_EQ(readings.platform(), "Linux");
    EXPECT_FALSE(readings.graphicsMemoryMB());
  }
}

TEST(DeviceReadings, NothingToReadIsUnknownNotACrash) {
  test_support::TempDir empty;
  // The allocator claims more free bytes than the process holds: the free part never exceeds the whole.
  KernelReadings readings(empty.path(), [] { return int64_t{1} << 40; });
  EXPECT_EQ(readings.Memory().totalBytes, 0);
  EXPECT_EQ(readings.Memory().availableBytes, 0);
  EXPECT_EQ(readings.Heap().maxBytes, 0);
  EXPECT_EQ(readings.Heap().freeBytes, 0);
  EXPECT_GE(readings.processorCount(), 1);
  EXPECT_EQ(readings.processorFrequencyMHz(), 0);
  EXPECT_EQ(readings.deviceModel(), "PC");
  EXPECT_FALSE(readings.CgroupMemoryFolder());
}

TEST(DeviceReadings, ThisProcessReadsItself) {
  KernelReadings readings;
  const HeapStatus heap = readings.Heap();
  EXPECT_GT(heap.totalBytes, 0);
  EXPECT_LE(heap.freeBytes, heap.totalBytes);
  EXPECT_GT(heap.maxBytes, heap.totalBytes);
  EXPECT_LE(readings.Memory().availableBytes, readings.Memory().totalBytes);
}

TEST(DeviceKernelText, CgroupAndProcessFields) {
  const CgroupPaths hybrid = ParseCgroupPaths("9:name=systemd:/\n4:cpu,memory:/a/b\n0::/c:d\n");
  EXPECT_EQ(hybrid.memory, "/a/b");
  EXPECT_EQ(hybrid.unified, "/c:d");
  EXPECT_FALSE(ParseCgroupPaths("garbage\n1:cpu:/x\n").memory);

  EXPECT_EQ(ParseCgroupLimit("max\n"), std::nullopt);
  EXPECT_EQ(ParseCgroupLimit("9223372036854771712\n"), std::nullopt);
  EXPECT_EQ(ParseCgroupLimit("1073741824\n"), 1073741824);
  EXPECT_EQ(ParseCgroupLimit(""), std::nullopt);

  for (auto [list, count] : std::vector<std::pair<const char*, int>>{{"0-14\n", 15}, {"0,2,4-5", 4}, {"3", 1}}) {
    EXPECT_EQ(ParseCpuListCount(list), count) << list;
  }
  for (const char* broken : {"", "5-2", "a-b", "1,,2"}) EXPECT_FALSE(ParseCpuListCount(broken)) << broken;

  EXPECT_EQ(ParsePressureSomeAvg10("some avg10=12.50 avg60=4.00 avg300=1.00 total=9\nfull avg10=3.00\n"), 12.5);
  EXPECT_FALSE(ParsePressureSomeAvg10("full avg10=3.00 avg60=1.00\n"));
  EXPECT_EQ(ParseAddressSpaceLimit("Max address space         unlimited            unlimited            bytes\n"),
            std::nullopt);
  EXPECT_EQ(ParseStatusBytes("VmHWM:\t 10 kB\nVmRSS:\t 2048 kB\n", "VmRSS"), 2048 * 1024);
}

TEST(DeviceProfiles, TheShippedPhonesLoad) {
  struct Case {
    const char* file;
    int memoryMB;
    int graphicsMB;
  };
  for (const Case& c : {Case{"phone_2gb", 2048, 512}, Case{"phone_3gb", 3072, 1024}, Case{"phone_6gb", 6144, 2048},
                        Case{"phone_6gb_small_gpu", 6144, 400}}) {
    SCOPED_TRACE(c.file);
    std::vector<ContentError> errors;
    auto profile =
        ProfileReadings::Load(fs::path(SLIDE_CONTENT_DIR) / "devices" / (std::string(c.file) + ".json"), errors);
    ASSERT_TRUE(profile) << (errors.empty() ? "" : errors.front().ToString());
    EXPECT_EQ(profile->Memory().totalBytes, c.memoryMB * kMB);
    EXPECT_EQ(profile->graphicsMemoryMB(), c.graphicsMB);
    EXPECT_EQ(profile->platform(), "Android");

    SystemInfo::SetReadings(profile);
    EXPECT_EQ(SystemInfo::systemMemorySize(), c.memoryMB);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), c.graphicsMB);
    // A driver's report does not overrule the phone's figure.
    SystemInfo::SetGraphicsMemorySize(24000);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), c.graphicsMB);
    SystemInfo::SetGraphicsMemorySize(0);
    SystemInfo::SetReadings(nullptr);
  }
  EXPECT_EQ(SystemInfo::readings().source(), "this machine");
}

TEST(DeviceProfiles, ABrokenProfileNamesItsFirstProblem) {
  const std::string good =
      R"("deviceModel": "P", "systemMemoryMB": 2048, "availableMemoryMB": 500, "graphicsMemoryMB": 512,
         "processorCount": 4, "processorFrequencyMHz": 1800, "heap": {"maxMB": 256, "totalMB": 90, "freeMB": 10})";
  struct Case {
    std::string text;
    std::string problem;
  };
  const Case cases[] = {
      {"{" + good + "}", ""},
      {"{" + good + ", \"ram\": 3}", "ram: unknown field"},
      {"{\"deviceModel\": \"P\"}", "systemMemoryMB: missing field"},
      {"{" + good.substr(0, good.find("\"processorCount\"")) +
           "\"processorCount\": 0, \"processorFrequencyMHz\": 1, "
           "\"heap\": {\"maxMB\": 1, \"totalMB\": 0, \"freeMB\": 0}}",
       "processorCount: must be at least 1, not 0"},
      {R"({"deviceModel": "P", "systemMemoryMB": 1024, "availableMemoryMB": 2048, "graphicsMemoryMB": 1,
           "processorCount": 1, "processorFrequencyMHz": 1, "heap": {"maxMB": 8, "totalMB": 9, "freeMB": 1}})",
       "availableMemoryMB: more than systemMemoryMB"},
      {"[1, 2]", "expected an object"},
      {"{not json", "phone.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ContentError> errors;
    auto profile = ProfileReadings::Parse(c.text, "phone.json", errors);
    if (c.problem.empty()) {
      EXPECT_TRUE(profile);
      EXPECT_TRUE(errors.empty());
      continue;
    }
    EXPECT_FALSE(profile);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().ToString().find(c.problem), std::string::npos) << errors.front().ToString();
  }
}

// A copy of a fixture root whose files the test may change.
fs::path CopyOf(const char* root, const test_support::TempDir& into) {
  fs::copy(kFixtures / root, into.path(), fs::copy_options::recursive);
  return into.path();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(DeviceMemoryPressure, StallsAndNewCgroupEventsMeanMemoryIsShort) {
  // The container's own pressure file says 12.5 %: short at once.
  KernelMemoryPressure container(kFixtures / "container_v2");
  EXPECT_TRUE(container.Poll());
  EXPECT_EQ(container.stallPercent(), 12.5);
  EXPECT_EQ(container.memoryEvents(), 3);

  // The whole system's pressure, where the cgroup has no pressure file of its own.
  KernelMemoryPressure desktop(kFixtures / "host_v2");
  EXPECT_TRUE(desktop.Poll());
  EXPECT_EQ(desktop.stallPercent(), 25.0);

  // v1 counts how often the limit was hit: only new hits count, not the ones before the game started.
  test_support::TempDir dir;
  const fs::path root = CopyOf("machine_v1", dir);
  const fs::path group = root / "sys/fs/cgroup/memory/process_api/641d42";
  Write(group / "memory.failcnt", "7\n");
  KernelMemoryPressure machine(root);
  EXPECT_FALSE(machine.Poll());
  EXPECT_FALSE(machine.Poll());
  Write(group / "memory.failcnt", "9\n");
  EXPECT_TRUE(machine.Poll());
  EXPECT_FALSE(machine.Poll());
  Write(group / "memory.oom_control", "oom_kill_disable 0\nunder_oom 0\noom_kill 1\n");
  EXPECT_TRUE(machine.Poll());
  EXPECT_NE(machine.Describe().find("cgroup memory events so far: 10"), std::string::npos) << machine.Describe();
}

class ScriptedPressure : public MemoryPressure {
 public:
  explicit ScriptedPressure(int& polls) : polls_(polls) {}
  bool Poll() override { return ++polls_ % 2 == 0; }
  std::string Describe() const override { return ""; }

 private:
  int& polls_;
};

TEST(DeviceMemoryPressure, TheWatchPollsOnceASecondAndWarnsWhenShort) {
  int polls = 0;
  int warnings = 0;
  const ListenerId listener = Application::lowMemory().AddListener([&] { ++warnings; });
  MemoryPressureWatch watch(std::make_unique<ScriptedPressure>(polls));
  for (double t : {10.0, 10.4, 10.99, 11.0, 11.5, 12.2, 12.3, 13.5}) watch.Update(t);
  Application::lowMemory().RemoveListener(listener);
  // Polled at 10, 11, 12.2 and 13.5; the source is short on every second poll.
  EXPECT_EQ(polls, 4);
  EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace engine
