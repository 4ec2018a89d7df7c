#pragma once
// Readers of the text the Linux kernel publishes about the machine. They take the file's text, so
// tests feed them fixtures; a missing or malformed value reads as empty.
#include <cstdint>
#include <optional>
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

}  // namespace engine
