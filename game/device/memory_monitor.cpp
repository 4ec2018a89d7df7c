/*
 * Turns heap and device memory readings into one of three states and tells listeners when it
 * changes. A delayed routine or a caller starts EvaluateMemoryState, which computes the free
 * shares; DetermineMemoryState classifies them and SetCurrentMemoryState publishes the result. One
 * monitor serves the whole game and survives scene loads, with the static instance pointer
 * deciding which object that is.
 */
#include "game/device/memory_monitor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/device/system_info.h"
#include "engine/scene/find_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace game {
namespace {

using engine::Logger;

// The shortest text that reads back as the same double.
std::string Text(double value) {
  // The shortest round-trip text of a double takes at most 24 characters, so 32 are enough.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Converting an out-of-range or NaN double to int is undefined, so NaN becomes 0 and the rest is
// clamped first: 3e9 becomes 2147483647.
int SaturatedInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

std::string_view ToString(MemoryMonitor::MemoryState state) {
  switch (state) {
    case MemoryMonitor::MemoryState::OK: return "OK";
    case MemoryMonitor::MemoryState::ApproachingLimit: return "ApproachingLimit";
    case MemoryMonitor::MemoryState::Critical: return "Critical";
  }
  return "OK";
}

MemoryMonitor* MemoryMonitor::Instance() {
  if (!instance) instance = engine::FindObjectOfType<MemoryMonitor>();
  // Set here as well: inside a scene build the new monitor's Awake runs only when the build closes.
  if (!instance) instance = &engine::CreateGameObject("MemoryMonitor").AddComponent<MemoryMonitor>();
  return instance;
}

void MemoryMonitor::Awake() {
  // Instance() may already have stored this very object, so only a different monitor makes this
  // one a duplicate.
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void MemoryMonitor::Start() {
  // A duplicate that Awake is discarding must not start measuring.
  if (instance == this) StartCoroutine(MeasureAfterDelay());
}

void MemoryMonitor::OnDestroy() {
  // A discarded duplicate leaves the surviving monitor's pointer alone.
  if (instance == this) instance = nullptr;
}

engine::Routine MemoryMonitor::MeasureAfterDelay() {
  co_await engine::WaitForSeconds{kFirstMeasurementDelay};
  EvaluateMemoryState();
}

void MemoryMonitor::SetCurrentMemoryState(MemoryState state) {
  if (state == currentMemoryState) return;
  // Stored before the event, so a listener that asks for the current state gets the new one.
  currentMemoryState = state;
  OnMemoryStateChanged.Invoke(state);
}

bool MemoryMonitor::CriticalMemoryState(bool recalculate) {
  // Without a recalculation the answer is the last classification, which is OK before the first
  // measurement.
  if (recalculate) EvaluateMemoryState();
  Logger::Log("KV >> checking CantServeAd " + std::string(ToString(currentMemoryState)));
  return currentMemoryState == MemoryState::Critical;
}

MemoryMonitor::MemoryState MemoryMonitor::GetMemoryState(bool recalculate) {
  if (recalculate) EvaluateMemoryState();
  Logger::Log("KV >> checking CantServeAd " + std::string(ToString(currentMemoryState)));
  return currentMemoryState;
}

bool MemoryMonitor::IsSupportedPlatform() const {
  const std::string platform = engine::SystemInfo::readings().platform();
  return std::find(supportedPlatforms.begin(), supportedPlatforms.end(), platform) != supportedPlatforms.end();
}

void MemoryMonitor::EvaluateMemoryState() {
  if (!IsSupportedPlatform()) {
    // Leaves the stored figures and shares as they were; only the state goes back to OK.
    SetCurrentMemoryState(MemoryState::OK);
    return;
  }
  engine::DeviceReadings& readings = engine::SystemInfo::readings();
  const engine::HeapStatus heap = readings.Heap();
  const engine::MemoryStatus memory = readings.Memory();
  // A platform that hides its figures cannot be measured: as on an unsupported one, nothing is wrong.
  if (heap.maxBytes <= 0 || memory.totalBytes <= 0) {
    Logger::LogWarning("KV >> no memory figures to measure");
    SetCurrentMemoryState(MemoryState::OK);
    return;
  }
  // The heap can still grow to maxBytes, so use is measured against that limit. With 512 MB
  // maximum, 200 MB total and 50 MB free, 150 MB is in use and the free share is about 0.71.
  const int64_t allocatedHeap = heap.totalBytes - heap.freeBytes;
  totalRam = memory.totalBytes;
  availableRam = memory.availableBytes;
  Logger::Log("KV >> maxHeap:" + std::to_string(heap.maxBytes) + " totalMemory:" + std::to_string(heap.totalBytes) +
              " freeMemory:" + std::to_string(heap.freeBytes) + " allocatedHeap:" + std::to_string(allocatedHeap));
  const double heapShare =
      CalculateAvailablePercentage(static_cast<double>(heap.maxBytes), static_cast<double>(allocatedHeap));
  // Passing total minus available as the used amount yields the available share: 1000 of 4000 MB
  // gives 0.25.
  const double ramShare =
      CalculateAvailablePercentage(static_cast<double>(totalRam), static_cast<double>(totalRam - availableRam));
  DetermineMemoryState(heapShare, ramShare);
}

void MemoryMonitor::DetermineMemoryState(double heapShare, double ramShare) {
  heapPercent = heapShare;
  ramPercent = ramShare;
  // Bytes, as the memory figures are.
  const int freeRam = SaturatedInt(ramShare * static_cast<double>(totalRam));
  Logger::Log("KV >> checking CantServeAd heapPercent " + Text(heapShare));
  Logger::Log("KV >> checking CantServeAd ramPercent " + Text(ramShare));
  Logger::Log("KV >> checking Ram:" + std::to_string(totalRam) + " freeRam:" + std::to_string(freeRam));
  MemoryState state = MemoryState::OK;
  // A heap share under 0.2 is Critical whatever the RAM share; low RAM alone can still end as
  // ApproachingLimit. Comparisons are strict, so a RAM share of exactly 0.1 does not enter this
  // branch.
  if (heapShare < CriticalHeapThreshold || ramShare < CriticalRamThreshold) {
    state = freeRam > 300 && heapShare > CriticalHeapThreshold ? MemoryState::ApproachingLimit : MemoryState::Critical;
  } else if (ramShare < NearCriticalRamThreshold || heapShare < NearCriticalHeapThreshold) {
    // Reached when neither share is critical but one is near it, such as heap 0.25 with RAM 0.5.
    state = MemoryState::ApproachingLimit;
  }
  SetCurrentMemoryState(state);
}

}  // namespace game
