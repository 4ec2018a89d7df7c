/*
 * Runs delayed callbacks on a worker thread in step with the main thread's clock. CatchUp raises
 * the target and, when work is due, wakes the worker and blocks until it has drained that work.
 * One mutex guards the queue, the clock and the flags.
 */
#include "sdk/service_timeline.h"

#include <algorithm>

namespace sdk {

ServiceTimeline::ServiceTimeline(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {
  worker_ = std::thread([this] { WorkerLoop(); });
  sourceId_ = mainThread_.AddSource([this](double realtime) { CatchUp(realtime); });
}

ServiceTimeline::~ServiceTimeline() {
  mainThread_.RemoveSource(sourceId_);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ServiceTimeline::Schedule(double delay, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(work)});
}

void ServiceTimeline::CatchUp(double realtime) {
  std::unique_lock lock(mutex_);
  target_ = std::max(target_, realtime);
  const bool due = std::any_of(work_.begin(), work_.end(), [this](const Work& work) { return work.at <= target_; });
  if (!due) {
    // Nothing for the worker: the clock moves on without waking it.
    now_ = target_;
    return;
  }
  catchingUp_ = true;
  wake_.notify_all();
  // Waiting releases the mutex, which the worker needs in order to start.
  done_.wait(lock, [this] { return !catchingUp_; });
}

double ServiceTimeline::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ServiceTimeline::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || catchingUp_; });
    if (stopping_) return;
    for (;;) {
      const auto next = std::min_element(work_.begin(), work_.end(), [](const Work& a, const Work& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
      });
      if (next == work_.end() || next->at > target_) break;
      // Taken out of the list before unlocking, because the callback may schedule more work and so
      // reallocate the vector.
      Work due = std::move(*next);
      work_.erase(next);
      // The clock steps to each item's own time. With a target of 1.5, work due at 1.0 that
      // schedules a delay of 0.2 lands at 1.2 and still runs in this catch-up.
      now_ = std::max(now_, due.at);
      // Schedule and now() lock the same non-recursive mutex, so a callback using them would
      // deadlock if it were still held.
      lock.unlock();
      due.run();
      lock.lock();
    }
    now_ = target_;
    catchingUp_ = false;
    done_.notify_all();
  }
}

}  // namespace sdk
