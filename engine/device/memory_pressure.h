#pragma once
// Signs that memory is running short, turned into the application's low-memory notification. The desktop
// watches the kernel: the pressure stall information (the share of time tasks waited for memory) of the
// process's cgroup or of the whole system, and the cgroup's memory events (the limit reached, the
// out-of-memory killer). A phone port swaps in its platform's trim-memory callbacks; SDL's own
// low-memory event reaches the same notification from the window layer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class MemoryPressure {
 public:
  virtual ~MemoryPressure() = default;
  // True when memory has grown short since the last poll (or, on the first, is short now).
  virtual bool Poll() = 0;
  // What the last poll saw, for people.
  virtual std::string Describe() const = 0;
};

class KernelMemoryPressure : public MemoryPressure {
 public:
  // Tasks stalled on memory this share of the last 10 s (percent) counts as short.
  static constexpr double kStallPercent = 10.0;

  // Reads the files under `root` ("/" for this process).
  explicit KernelMemoryPressure(std::filesystem::path root = "/");

  bool Poll() override;
  std::string Describe() const override;

  std::optional<double> stallPercent() const { return stall_; }
  // The cgroup's count of memory events so far (limit reached, out-of-memory kills).
  std::optional<int64_t> memoryEvents() const { return events_; }

 private:
  std::optional<int64_t> ReadEvents() const;

  std::filesystem::path root_;
  std::optional<std::filesystem::path> cgroup_;
  std::optional<double> stall_;
  std::optional<int64_t> events_;
  std::string stallSource_;
};

// Polls a pressure source at most once a second of real time and raises Application's low-memory
// notification when it reports memory short. The window loop drives it; headless runs never do, so
// that the machine's state cannot reach a simulated race.
class MemoryPressureWatch {
 public:
  static constexpr double kPollSeconds = 1.0;

  explicit MemoryPressureWatch(std::unique_ptr<MemoryPressure> source);
  void Update(double realtimeSeconds);

 private:
  std::unique_ptr<MemoryPressure> source_;
  std::optional<double> lastPoll_;
};

}  // namespace engine
