/*
 * Turns kernel files under root_ into memory, heap and processor figures. Each query reads its
 * files afresh and hands the text to the parsers, whose empty results lead to the next source or a
 * default. Memory() combines the machine's figures with the tightest cgroup limit, and Heap()
 * starts from that total before applying the address-space limit.
 */
#include "engine/device/kernel_readings.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/device/kernel_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int64_t GlibcFreeBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // fordblks counts the free bytes inside malloc's arenas. mallinfo2 arrived in glibc 2.33; other
  // builds report 0.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.fordblks);
#else
  return 0;
#endif
}

// A file that is missing or unreadable gives an empty string, which the parsers report as no
// value, so callers need no separate check.
std::string ReadAt(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string FirstLine(std::string text) {
  // Without a newline find returns npos and the whole text is kept.
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.pop_back();
  return text;
}

// The cgroup folder of this process and the mount it hangs from; limits set higher up count too.
struct CgroupFolder {
  fs::path mount;
  fs::path self;
  bool unified = false;
};

std::optional<CgroupFolder> FindCgroup(const fs::path& root, const std::string& selfCgroup) {
  std::error_code ignored;
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  const auto has = [&](const fs::path& folder, const char* file) { return fs::exists(folder / file, ignored); };
  const auto inside = [&](const fs::path& mount, const std::string& path, const char* marker) {
    // With a cgroup namespace the process sees its own cgroup as the mount's root.
    const fs::path self = mount / fs::path(path).relative_path();
    // relative_path() strips the leading slash; joining an absolute path would replace the mount
    // altogether. When the marker file is not in the joined folder, the mount itself is used.
    return has(self, marker) ? self : mount;
  };
  const CgroupPaths paths = ParseCgroupPaths(selfCgroup);
  if (paths.unified) {
    // The second place is where a hybrid layout mounts v2 beside the v1 controllers. If neither
    // holds memory files, the v1 memory controller is tried next.
    for (const char* mountName : {"sys/fs/cgroup", "sys/fs/cgroup/unified"}) {
      const fs::path mount = root / mountName;
      const fs::path self = inside(mount, *paths.unified, "memory.max");
      if (has(self, "memory.max") || has(self, "memory.current")) return CgroupFolder{mount, self, true};
    }
  }
  if (paths.memory) {
    const fs::path mount = root / "sys/fs/cgroup/memory";
    const fs::path self = inside(mount, *paths.memory, "memory.limit_in_bytes");
    if (has(self, "memory.limit_in_bytes")) return CgroupFolder{mount, self, false};
  }
  return std::nullopt;
}

// The smallest limit from this cgroup up to the mount.
std::optional<int64_t> LowestLimit(const CgroupFolder& cgroup) {
  const char* file = cgroup.unified ? "memory.max" : "memory.limit_in_bytes";
  std::optional<int64_t> lowest;
  // With no limit on the process's own folder and 512 MiB on its parent, the result is 512 MiB.
  // The mount is included in the walk, and the test for a folder that is its own parent ends the
  // loop even if the mount is never met.
  for (fs::path folder = cgroup.self;; folder = folder.parent_path()) {
    if (auto limit = ParseCgroupLimit(ReadAt(folder / file))) lowest = std::min(lowest.value_or(*limit), *limit);
    if (folder == cgroup.mount || folder == folder.parent_path()) break;
  }
  return lowest;
}

// What the cgroup has left under its limit: page cache the kernel can drop at once does not count
// against it, the working set does.
std::optional<int64_t> CgroupAvailable(const CgroupFolder& cgroup, int64_t limit) {
  // The limit parser serves for usage too, so a usage of 0 comes back empty, and Memory() then
  // takes the whole limit as available.
  const auto usage =
      ParseCgroupLimit(ReadAt(cgroup.self / (cgroup.unified ? "memory.current" : "memory.usage_in_bytes")));
  if (!usage) return std::nullopt;
  const auto stat = ParseCounters(ReadAt(cgroup.self / "memory.stat"));
  const auto inactive = stat.find(cgroup.unified ? "inactive_file" : "total_inactive_file");
  // With a limit of 1000 MB, usage of 800 MB and 300 MB of inactive file cache, the working set is
  // 500 MB and 500 MB is left. Both subtractions stop at 0, because the files are read at
  // different moments and usage can exceed a parent's lower limit.
  const int64_t workingSet = std::max<int64_t>(0, *usage - (inactive == stat.end() ? 0 : inactive->second));
  return std::max<int64_t>(0, limit - workingSet);
}

}  // namespace

KernelReadings::KernelReadings() : KernelReadings("/", GlibcFreeBytes) {}

KernelReadings::KernelReadings(fs::path root, AllocatorFree allocatorFree)
    : root_(std::move(root)), allocatorFree_(std::move(allocatorFree)) {}

std::string KernelReadings::Read(const fs::path& relative) const { return ReadAt(root_ / relative); }

std::string KernelReadings::source() { return root_ == "/" ? "this machine" : "kernel files under " + root_.string(); }

std::string KernelReadings::deviceModel() {
  // The firmware's product name comes first, then the processor model, then plain "PC".
  if (std::string product = FirstLine(Read("sys/devices/virtual/dmi/id/product_name")); !product.empty()) {
    return product;
  }
  return ParseCpuModel(Read("proc/cpuinfo")).value_or("PC");
}

std::optional<fs::path> KernelReadings::CgroupMemoryFolder() const {
  auto cgroup = FindCgroup(root_, Read("proc/self/cgroup"));
  if (!cgroup) return std::nullopt;
  return cgroup->self;
}

MemoryStatus KernelReadings::Memory() {
  const MemInfo info = ParseMemInfo(Read("proc/meminfo"));
  MemoryStatus status;
  status.totalBytes = info.totalKb.value_or(0) * 1024;
  status.availableBytes = info.availableKb.value_or(0) * 1024;
  const auto cgroup = FindCgroup(root_, Read("proc/self/cgroup"));
  const auto limit = cgroup ? LowestLimit(*cgroup) : std::nullopt;
  // A limit at or above the machine's memory changes nothing and leaves cgroupLimitBytes unset. A
  // machine total of 0 means unknown, so any limit is used then.
  if (limit && (status.totalBytes == 0 || *limit < status.totalBytes)) {
    status.cgroupLimitBytes = limit;
    status.totalBytes = *limit;
    const int64_t left = CgroupAvailable(*cgroup, *limit).value_or(*limit);
    // The machine may have less to spare than the cgroup allows, so the smaller figure wins; 0
    // stands for unknown and must not win the minimum.
    status.availableBytes = status.availableBytes > 0 ? std::min(status.availableBytes, left) : left;
  }
  return status;
}

HeapStatus KernelReadings::Heap() {
  HeapStatus heap;
  const MemoryStatus memory = Memory();
  heap.maxBytes = memory.totalBytes;
  if (const auto addressSpace = ParseAddressSpaceLimit(Read("proc/self/limits"))) {
    // The same rule for an unknown total: 0 gives way to the address-space limit.
    heap.maxBytes = heap.maxBytes > 0 ? std::min(heap.maxBytes, *addressSpace) : *addressSpace;
  }
  heap.totalBytes = ParseStatusBytes(Read("proc/self/status"), "VmRSS").value_or(0);
  // clamp requires its upper bound to be no less than the lower one; ParseStatusBytes rejects
  // negative values, so totalBytes is at least 0. The clamp also keeps freeBytes a part of
  // totalBytes.
  heap.freeBytes = std::clamp<int64_t>(allocatorFree_ ? allocatorFree_() : 0, 0, heap.totalBytes);
  return heap;
}

int KernelReadings::processorCount() {
  // The processors this process may run on: fewer than the machine's in a pinned container.
  if (auto allowed = ParseFieldValue(Read("proc/self/status"), "Cpus_allowed_list")) {
    // A list that does not parse falls through to the online processors.
    if (auto count = ParseCpuListCount(*allowed)) return std::max(1, *count);
  }
  if (auto online = ParseCpuListCount(Read("sys/devices/system/cpu/online"))) return std::max(1, *online);
  // hardware_concurrency() may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int KernelReadings::processorFrequencyMHz() {
  if (auto mhz = ParseCpuMaxFrequencyMHz(Read("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) return *mhz;
  return ParseCpuInfoMHz(Read("proc/cpuinfo")).value_or(0);
}

}  // namespace engine
