/*
 * Turns the kernel's pressure and cgroup files into a yes-or-no answer about memory running short,
 * and passes a yes on to the application. Update limits how often Poll runs. Poll refreshes the
 * stall share, its source path and the event count together, and Describe repeats what that last
 * poll stored.
 */
#include "engine/device/memory_pressure.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/device/application.h"
#include "engine/device/kernel_readings.h"
#include "engine/device/kernel_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadIfThere(const fs::path& path) {
  std::ifstream in(path);
  // Empty means the file could not be opened; a file that opens but holds nothing gives an empty
  // string, which callers treat as present.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int64_t Sum(const std::map<std::string, int64_t, std::less<>>& counters, std::initializer_list<const char*> names) {
  int64_t sum = 0;
  for (const char* name : names) {
    // A counter the file does not list adds nothing, so files with fewer counters still give a
    // sum.
    if (auto it = counters.find(name); it != counters.end()) sum += it->second;
  }
  return sum;
}

}  // namespace

KernelMemoryPressure::KernelMemoryPressure(fs::path root)
    : root_(std::move(root)), cgroup_(KernelReadings(root_, {}).CgroupMemoryFolder()) {}

std::optional<int64_t> KernelMemoryPressure::ReadEvents() const {
  if (!cgroup_) return std::nullopt;
  // v2: reclaim past the high mark, the limit reached, out-of-memory and its kills.
  if (auto events = ReadIfThere(*cgroup_ / "memory.events")) {
    return Sum(ParseCounters(*events), {"high", "max", "oom", "oom_kill"});
  }
  // v1: how often the limit was hit, and the kills.
  if (auto failures = ReadIfThere(*cgroup_ / "memory.failcnt")) {
    // The file holds a bare number, the same form as a limit file, so the limit parser reads it.
    const auto count = ParseCgroupLimit(*failures).value_or(0);
    return count + Sum(ParseCounters(ReadIfThere(*cgroup_ / "memory.oom_control").value_or("")), {"oom_kill"});
  }
  return std::nullopt;
}

bool KernelMemoryPressure::Poll() {
  std::optional<std::string> pressure;
  // The cgroup's own file wins; the system-wide one is tried only when the cgroup's cannot be
  // opened, not when its text fails to parse.
  if (cgroup_ && (pressure = ReadIfThere(*cgroup_ / "memory.pressure"))) {
    stallSource_ = (*cgroup_ / "memory.pressure").string();
  } else if ((pressure = ReadIfThere(root_ / "proc/pressure/memory"))) {
    stallSource_ = (root_ / "proc/pressure/memory").string();
  } else {
    stallSource_.clear();
  }
  stall_ = pressure ? ParsePressureSomeAvg10(*pressure) : std::nullopt;
  const std::optional<int64_t> events = ReadEvents();
  // Needs a count from the previous poll too, so the first poll only sets the baseline and old
  // events do not count as new. With 3 stored and 5 read this is true; a further poll at 5 is
  // false.
  const bool newEvents = events && events_ && *events > *events_;
  events_ = events;
  return newEvents || (stall_ && *stall_ >= kStallPercent);
}

std::string KernelMemoryPressure::Describe() const {
  std::string text;
  if (stall_) {
    char share[32];
    std::snprintf(share, sizeof share, "%.2f", *stall_);
    text = "tasks waited for memory " + std::string(share) + " % of the last 10 s (" + stallSource_ + ")";
  } else {
    text = "no pressure stall information";
  }
  text += events_ ? "; cgroup memory events so far: " + std::to_string(*events_) : "; no cgroup memory events";
  return text;
}

MemoryPressureWatch::MemoryPressureWatch(std::unique_ptr<MemoryPressure> source) : source_(std::move(source)) {}

void MemoryPressureWatch::Update(double realtimeSeconds) {
  // An empty lastPoll_ lets the first call poll at once. After a poll at 10.0 s, a call at 10.9 s
  // returns here and one at 11.0 s polls.
  if (!source_ || (lastPoll_ && realtimeSeconds - *lastPoll_ < kPollSeconds)) return;
  lastPoll_ = realtimeSeconds;
  if (source_->Poll()) Application::RaiseLowMemory();
}

}  // namespace engine
