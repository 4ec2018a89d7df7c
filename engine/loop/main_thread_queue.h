#pragma once
// Calls handed to the main thread. Outside services call back from their own threads; what they post
// here runs on the main thread at one fixed point of the frame (engine/loop/engine.h, step 6).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // A service that works off the main thread and catches up with the clock when asked: it delivers,
  // from its own threads, everything due by `realtime` and returns once that is done.
  using Source = std::function<void(double realtime)>;

  // Any thread.
  void Post(std::function<void()> call);

  // Main thread. The id removes the source again.
  int AddSource(Source source);
  void RemoveSource(int id);

  // Main thread: the sources catch up with `realtime`, then every call posted so far runs in the order
  // posted. Calls posted while draining wait for the next frame.
  void Drain(double realtime);

  size_t pending() const;

 private:
  struct Entry {
    int id;
    Source source;
  };
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
  std::vector<Entry> sources_;
  int nextId_ = 1;
};

}  // namespace engine
