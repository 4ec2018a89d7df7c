/*
 * Collects calls from any thread under a lock and runs them in one batch on the thread that
 * drains.
 */
#include "engine/loop/main_thread_queue.h"

#include <algorithm>

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

int MainThreadQueue::AddSource(Source source) {
  sources_.push_back({nextId_, std::move(source)});
  return nextId_++;
}

void MainThreadQueue::RemoveSource(int id) {
  std::erase_if(sources_, [id](const Entry& entry) { return entry.id == id; });
}

void MainThreadQueue::Drain(double realtime) {
  // A source may remove itself while catching up; walk a copy.
  const std::vector<Entry> sources = sources_;
  // What a source posts here still joins this drain's batch, because the batch is taken
  // afterwards.
  for (const Entry& entry : sources) entry.source(realtime);
  // The batch is swapped out so that no lock is held while the calls run; a call that posts again
  // would otherwise deadlock.
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(mutex_);
    calls.swap(calls_);
  }
  for (auto& call : calls) call();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

}  // namespace engine
