#pragma once
// The desktop's readings: the files the Linux kernel publishes under /proc and /sys, the cgroup's
// memory files when the process runs in a container, and the allocator's free lists. Tests point it at
// a folder of fixture files laid out as the real ones are.
#include <filesystem>
#include <functional>

#include "engine/device/device_readings.h"

namespace engine {

class KernelReadings : public DeviceReadings {
 public:
  // Bytes the allocator holds free for this process.
  using AllocatorFree = std::function<int64_t()>;

  // The real files of this process, and glibc's free lists.
  KernelReadings();
  // Files under `root` (root/proc/meminfo, root/sys/fs/cgroup/...), and the given free-list figure.
  KernelReadings(std::filesystem::path root, AllocatorFree allocatorFree);

  std::string platform() override { return "Linux"; }
  std::string deviceModel() override;
  MemoryStatus Memory() override;
  HeapStatus Heap() override;
  int processorCount() override;
  int processorFrequencyMHz() override;
  std::optional<int> graphicsMemoryMB() override { return std::nullopt; }
  std::string source() override;

  const std::filesystem::path& root() const { return root_; }
  // The folder of this process's cgroup memory files (v2, else v1), when there is one.
  std::optional<std::filesystem::path> CgroupMemoryFolder() const;

 private:
  std::string Read(const std::filesystem::path& relative) const;

  std::filesystem::path root_;
  AllocatorFree allocatorFree_;
};

}  // namespace engine
