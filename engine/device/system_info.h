#pragma once
// What the machine is: memory, graphics memory, processors, model, system and a stable identifier.
// Read afresh on each call from the current readings (this machine's kernel, or a device profile that
// replaced them); tests override any value.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device_readings.h"

namespace engine {

struct SystemInfoOverride {
  std::optional<int> systemMemorySize;
  std::optional<int> availableMemory;
  std::optional<int> graphicsMemorySize;
  std::optional<int> processorCount;
  std::optional<int> processorFrequency;
  std::optional<std::string> deviceModel;
  std::optional<std::string> operatingSystem;
  std::optional<std::string> deviceUniqueIdentifier;
};

class SystemInfo {
 public:
  static int systemMemorySize();  // MB (MiB, as the kernel counts); 0 when unknown
  static int availableMemory();   // MB that can be had now without swapping; 0 when unknown
  // MB: what the readings say, else what the graphics driver reported; 0 when neither tells.
  static int graphicsMemorySize();
  // The graphics driver's report; 0 or less means it told nothing.
  static void SetGraphicsMemorySize(int megabytes);
  static int processorCount();      // at least 1
  static int processorFrequency();  // MHz, the fastest clock; 0 when unknown
  static std::string deviceModel();
  static std::string operatingSystem();
  // The same on every run on this machine; a digest of the machine id, never the id itself.
  static std::string deviceUniqueIdentifier();

  // The readings behind the values above.
  static DeviceReadings& readings();
  // Replaces this machine's readings (a device profile); null brings them back.
  static void SetReadings(std::shared_ptr<DeviceReadings> readings);

  // Replaces the earlier overrides; an empty struct clears them.
  static void Override(SystemInfoOverride values);
  // Drops overrides, replaced readings and the driver's graphics memory: the machine is read again.
  static void Reset();

  // The identifier a machine with this machine id gets.
  static std::string DeviceIdentifierFrom(std::string_view machineId);
};

}  // namespace engine
