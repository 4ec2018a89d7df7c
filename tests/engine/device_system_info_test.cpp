/*
 * Checks the text parsers behind the device readings, the SHA-256 helper, and the SystemInfo
 * values built for the rest of the engine. The parser tests work on literal text and need no
 * particular machine, while the SystemInfo tests also read the real one. Overrides and the
 * reported graphics memory are static state, so the last test clears them before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/kernel_text.h"
#include "engine/device/sha256.h"
#include "engine/device/system_info.h"

using namespace engine;

namespace {

constexpr const char* kMemInfo =
    "MemTotal:       16318412 kB\n"
    "MemFree:          811204 kB\n"
    "MemAvailable:    9876543 kB\n"
    "Buffers:          402316 kB\n"
    "Cached:          8120364 kB\n"
    "SwapTotal:             0 kB\n";

// Before MemAvailable existed.
constexpr const char* kOldMemInfo =
    "MemTotal:        2048000 kB\n"
    "MemFree:          100000 kB\n"
    "Buffers:           20000 kB\n"
    "Cached:           300000 kB\n"
    "SwapCached:        99999 kB\n";

TEST(DeviceKernelText, MemInfoReadsTotalAndAvailable) {
  MemInfo info = ParseMemInfo(kMemInfo);
  EXPECT_EQ(info.totalKb, 16318412);
  EXPECT_EQ(info.availableKb, 9876543);

  MemInfo old = ParseMemInfo(kOldMemInfo);
  EXPECT_EQ(old.totalKb, 2048000);
  // Without MemAvailable the figure is free plus buffers plus cached: 100000 + 20000 + 300000 =
  // 420000. SwapCached must not be taken for Cached; adding it would give 519999.
  EXPECT_EQ(old.availableKb, 420000);

  // Text without a usable number leaves both fields empty, which callers can tell apart from a
  // reading of 0.
  for (const char* broken : {"", "MemTotal: lots\n", "garbage without colons", "MemTotal:\n"}) {
    MemInfo none = ParseMemInfo(broken);
    EXPECT_FALSE(none.totalKb) << broken;
    EXPECT_FALSE(none.availableKb) << broken;
  }
}

TEST(DeviceKernelText, CpuFrequencies) {
  EXPECT_EQ(ParseCpuMaxFrequencyMHz("3600000\n"), 3600);
  // The input is in kHz, so 2419200 is 2419.2 MHz and is reported as 2419. The trailing line break
  // is optional.
  EXPECT_EQ(ParseCpuMaxFrequencyMHz("2419200"), 2419);
  // Zero and negative numbers parse as integers but are no frequency, so they are rejected like
  // plain text.
  for (const char* broken : {"", "\n", "fast", "-1", "0"}) EXPECT_FALSE(ParseCpuMaxFrequencyMHz(broken)) << broken;

  const char* cpuinfo =
      "processor\t: 0\n"
      "model name\t: Some CPU @ 2.40GHz\n"
      "cpu MHz\t\t: 2399.996\n"
      "processor\t: 1\n"
      "cpu MHz\t\t: 800.000\n";
  // The first processor's 2399.996 is rounded to 2400, where cutting off the fraction would give
  // 2399. The second processor's 800 does not affect the result.
  EXPECT_EQ(ParseCpuInfoMHz(cpuinfo), 2400);
  EXPECT_FALSE(ParseCpuInfoMHz("processor\t: 0\nBogoMIPS\t: 48.00\n"));
  EXPECT_FALSE(ParseCpuInfoMHz("cpu MHz\t\t: unknown\n"));
}

TEST(DeviceSha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits in the first block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // Spans many 64-byte blocks and ends partway through one, so it checks the state carried from
  // block to block as well as the padding.
  EXPECT_EQ(Sha256Hex(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(DeviceSystemInfo, IdentifierIsStableAndHidesTheMachineId) {
  const std::string machineId = "4f1c2a9be0d84e6f9a3b7c5d1e2f3a4b";
  std::string id = SystemInfo::DeviceIdentifierFrom(machineId);
  EXPECT_EQ(id, SystemInfo::DeviceIdentifierFrom(machineId));
  // A SHA-256 digest has 32 bytes, which makes 64 hex digits.
  EXPECT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find(machineId), std::string::npos);
  // The identifier must not be the bare digest of the machine id, so replacing the derivation with
  // a plain Sha256Hex call fails here.
  EXPECT_NE(id, Sha256Hex(machineId));
  // Differs from machineId in its last character only.
  EXPECT_NE(id, SystemInfo::DeviceIdentifierFrom("4f1c2a9be0d84e6f9a3b7c5d1e2f3a4c"));
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), SystemInfo::deviceUniqueIdentifier());
}

TEST(DeviceSystemInfo, ReadsThisMachineAndHonoursOverrides) {
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_GT(SystemInfo::availableMemory(), 0);
  EXPECT_LE(SystemInfo::availableMemory(), SystemInfo::systemMemorySize());
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());

  SystemInfoOverride phone;
  phone.systemMemorySize = 3072;
  phone.graphicsMemorySize = 400;
  phone.processorCount = 8;
  phone.processorFrequency = 2000;
  phone.deviceModel = "Test Phone";
  SystemInfo::Override(phone);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 3072);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 400);
  EXPECT_EQ(SystemInfo::processorCount(), 8);
  EXPECT_EQ(SystemInfo::processorFrequency(), 2000);
  EXPECT_EQ(SystemInfo::deviceModel(), "Test Phone");

  // Until the graphics driver tells, the graphics memory is unknown.
  SystemInfo::Override({});
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
  SystemInfo::SetGraphicsMemorySize(2048);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 2048);
  // A negative report counts as unknown and reads as 0, which also removes the 2048 set above.
  SystemInfo::SetGraphicsMemorySize(-5);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
}

}  // namespace
