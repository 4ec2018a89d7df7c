#pragma once
// How close the game is to running out of memory: the free share of the process's heap and of the
// device's memory, classified as OK, ApproachingLimit or Critical. It measures 2 s after it starts and
// whenever a caller asks for a fresh reading; listeners hear when the classification changes. The
// readings come from engine::SystemInfo (this machine's kernel, or a device profile).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class MemoryMonitor : public engine::Component {
 public:
  enum class MemoryState { OK = 0, ApproachingLimit = 1, Critical = 2 };

  static constexpr double CriticalHeapThreshold = 0.2;
  static constexpr double CriticalRamThreshold = 0.1;
  static constexpr double NearCriticalHeapThreshold = 0.3;
  static constexpr double NearCriticalRamThreshold = 0.15;
  static constexpr float kFirstMeasurementDelay = 2.f;

  // The platforms whose readings the monitor trusts; on any other it reports OK without measuring.
  std::vector<std::string> supportedPlatforms{"Linux", "Android"};

  inline static MemoryMonitor* instance = nullptr;
  inline static engine::Event<MemoryState> OnMemoryStateChanged;

  // From the last measurement, in bytes.
  int64_t totalRam = 0;
  int64_t availableRam = 0;
  // The free shares the last measurement classified; empty before it.
  std::optional<double> heapPercent;
  std::optional<double> ramPercent;

  // The live monitor; found among the loaded objects or created on an object "MemoryMonitor".
  static MemoryMonitor* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  MemoryState CurrentMemoryState() const { return currentMemoryState; }
  // Raises OnMemoryStateChanged only when the state changes.
  void SetCurrentMemoryState(MemoryState state);

  bool CriticalMemoryState(bool recalculate);
  MemoryState GetMemoryState(bool recalculate);
  void EvaluateMemoryState();
  static double CalculateAvailablePercentage(double total, double used) { return 1.0 - used / total; }
  void DetermineMemoryState(double heapShare, double ramShare);
  bool IsSupportedPlatform() const;

 private:
  engine::Routine MeasureAfterDelay();

  MemoryState currentMemoryState = MemoryState::OK;
};

std::string_view ToString(MemoryMonitor::MemoryState state);

}  // namespace game
