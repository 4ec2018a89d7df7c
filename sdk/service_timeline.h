#pragma once
// The clock of an outside service's stand-in. Work is scheduled on the main thread at a delay of real
// time; a worker thread of the service carries it out when the engine's main-thread queue asks the
// service to catch up with the clock. The main thread waits for the catch-up, so a run is the same
// every time for the same seed, and the service's callbacks still come from its own thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/loop/main_thread_queue.h"

namespace sdk {

class ServiceTimeline {
 public:
  // Registers with `mainThread` as a source; the timeline must be destroyed before the queue.
  explicit ServiceTimeline(engine::MainThreadQueue& mainThread);
  ~ServiceTimeline();
  ServiceTimeline(const ServiceTimeline&) = delete;
  ServiceTimeline& operator=(const ServiceTimeline&) = delete;

  // Any thread. `work` runs on the worker once the clock has passed now + `delay`; work due at the same
  // moment runs in the order scheduled. Work may schedule more work.
  void Schedule(double delay, std::function<void()> work);
  // Main thread: runs on the worker everything due by `realtime`, and returns when that is done.
  void CatchUp(double realtime);
  // The clock as of the last catch-up.
  double now() const;
  engine::MainThreadQueue& mainThread() const { return mainThread_; }
  bool onWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

 private:
  struct Work {
    double at;
    uint64_t order;
    std::function<void()> run;
  };
  void WorkerLoop();

  engine::MainThreadQueue& mainThread_;
  int sourceId_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<Work> work_;
  uint64_t nextOrder_ = 0;
  double now_ = 0.0;
  double target_ = 0.0;
  bool catchingUp_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace sdk
