#pragma once
// A phone's readings from a device profile (content/devices/*.json), in place of this machine's, so
// that every device tier can be played and tested here. The figures are what the phone's platform
// reports: memory in MB as its system counts it, the heap as its managed runtime sees it.
//
//   {"deviceModel": "Budget phone", "platform": "Android", "systemMemoryMB": 2048, "availableMemoryMB": 700,
//    "graphicsMemoryMB": 512, "processorCount": 8, "processorFrequencyMHz": 1800,
//    "heap": {"maxMB": 256, "totalMB": 96, "freeMB": 24}}
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_reader.h"
#include "engine/device/device_readings.h"

namespace engine {

struct DeviceProfile {
  std::string deviceModel;
  std::string platform = "Android";
  int systemMemoryMB = 0;
  int availableMemoryMB = 0;
  int graphicsMemoryMB = 0;
  int processorCount = 1;
  int processorFrequencyMHz = 0;
  int heapMaxMB = 0;
  int heapTotalMB = 0;
  int heapFreeMB = 0;
};

class ProfileReadings : public DeviceReadings {
 public:
  ProfileReadings(DeviceProfile profile, std::string file);

  // Null, the problems in `errors` (each naming the file and the field), when the file cannot be read
  // or does not describe a device.
  static std::shared_ptr<ProfileReadings> Load(const std::filesystem::path& file, std::vector<ContentError>& errors);
  // The same from text; `file` names it in the problems.
  static std::shared_ptr<ProfileReadings> Parse(std::string_view text, const std::string& file,
                                                std::vector<ContentError>& errors);

  const DeviceProfile& profile() const { return profile_; }

  std::string platform() override { return profile_.platform; }
  std::string deviceModel() override { return profile_.deviceModel; }
  MemoryStatus Memory() override;
  HeapStatus Heap() override;
  int processorCount() override { return profile_.processorCount; }
  int processorFrequencyMHz() override { return profile_.processorFrequencyMHz; }
  std::optional<int> graphicsMemoryMB() override { return profile_.graphicsMemoryMB; }
  std::string source() override { return "profile " + file_; }

 private:
  DeviceProfile profile_;
  std::string file_;
};

}  // namespace engine
