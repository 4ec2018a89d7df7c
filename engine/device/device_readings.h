#pragma once
// What the game measures about the machine it runs on, behind one interface: the desktop reads the
// kernel's files (KernelReadings), a phone port asks its platform's services, and a device profile
// (ProfileReadings) stands in for a phone so that each device tier can be seen on this machine.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The memory the game can have, in bytes; 0 where it is unknown. In a container whose cgroup has a
// memory limit, the limit is the total and what the cgroup still has is the available part.
struct MemoryStatus {
  int64_t totalBytes = 0;
  int64_t availableBytes = 0;
  std::optional<int64_t> cgroupLimitBytes;  // set when a cgroup limit applies
};

// The process's memory in the terms of a managed heap: the most it may grow to, what it holds now and
// the part of that not in use. A native process holds its resident pages; the allocator's free lists
// are the part not in use.
struct HeapStatus {
  int64_t maxBytes = 0;
  int64_t totalBytes = 0;
  int64_t freeBytes = 0;
};

class DeviceReadings {
 public:
  virtual ~DeviceReadings() = default;

  // The system the readings come from ("Linux", "Android"); the memory monitor measures only on the ones
  // it knows.
  virtual std::string platform() = 0;
  virtual std::string deviceModel() = 0;
  virtual MemoryStatus Memory() = 0;
  virtual HeapStatus Heap() = 0;
  virtual int processorCount() = 0;         // at least 1
  virtual int processorFrequencyMHz() = 0;  // the fastest clock; 0 when unknown
  // Empty when these readings do not know it; the graphics driver's report is used then.
  virtual std::optional<int> graphicsMemoryMB() = 0;
  // Where the readings come from, for people: "this machine", "profile content/devices/x.json".
  virtual std::string source() = 0;
};

}  // namespace engine
