#pragma once
// Readers of the text the Linux kernel publishes about the machine. They take the file's text, so
// tests feed them fixtures; a missing or malformed value reads as empty.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct MemInfo {
  std::optional<int64_t> totalKb;
  std::optional<int64_t> availableKb;
};

// /proc/meminfo. Kernels before 3.14 have no MemAvailable: free plus page cache stands in for it.
MemInfo ParseMemInfo(std::string_view text);
// cpufreq's cpuinfo_max_freq, which is in kHz.
std::optional<int> ParseCpuMaxFrequencyMHz(std::string_view text);
// The first "cpu MHz" line of /proc/cpuinfo, rounded.
std::optional<int> ParseCpuInfoMHz(std::string_view text);
// The first "model name" line of /proc/cpuinfo (x86), else its "Hardware" line (ARM boards).
std::optional<std::string> ParseCpuModel(std::string_view text);
// How many processors a list such as "0-3,6,8-9" names (cpu/online, Cpus_allowed_list).
std::optional<int> ParseCpuListCount(std::string_view text);
// The value of the first "Key: value" line with this key.
std::optional<std::string> ParseFieldValue(std::string_view text, std::string_view key);
// A "Key:   1234 kB" line of /proc/self/status, in bytes.
std::optional<int64_t> ParseStatusBytes(std::string_view text, std::string_view key);
// The soft "Max address space" of /proc/self/limits; empty when unlimited.
std::optional<int64_t> ParseAddressSpaceLimit(std::string_view text);

// Where this process sits in each cgroup hierarchy, from /proc/self/cgroup.
struct CgroupPaths {
  std::optional<std::string> unified;  // the "0::" line of cgroup v2
  std::optional<std::string> memory;   // the v1 memory controller's line
};
CgroupPaths ParseCgroupPaths(std::string_view text);
// memory.max (v2: a number or "max") or memory.limit_in_bytes (v1, where "no limit" is a number near
// the top of the 64-bit range). Empty when there is no limit.
std::optional<int64_t> ParseCgroupLimit(std::string_view text);
// "name value" lines, as memory.events and memory.stat write them.
std::map<std::string, int64_t, std::less<>> ParseCounters(std::string_view text);

// The "some" line of a pressure file (/proc/pressure/memory, a cgroup's memory.pressure): the share of
// the last 10 seconds, in percent, in which some task waited for memory.
std::optional<double> ParsePressureSomeAvg10(std::string_view text);

}  // namespace engine
