/*
 * Keeps delayed calls in a flat list and fires those that are due when Run is given the time.
 * Cancelling only marks an entry, and Run erases the marked ones at its end, so a call may
 * schedule or cancel others while the list is being worked through.
 */
#include "engine/routine/invoke_scheduler.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Invoke(const Component* owner, std::string name, double at, std::function<void()> call,
                             float repeatRate) {
  Cancel(owner, name);
  pending_.push_back({owner, std::move(name), at, std::max(repeatRate, 0.f), std::move(call), nextOrder_++});
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
  for (auto& p : pending_) {
    if (p.owner == owner && p.name == name) p.cancelled = true;
  }
}

void InvokeScheduler::CancelAll(const Component* owner) {
  for (auto& p : pending_) {
    if (p.owner == owner) p.cancelled = true;
  }
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return !p.cancelled && p.owner == owner && p.name == name; });
}

bool InvokeScheduler::IsInvoking(const Component* owner) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return !p.cancelled && p.owner == owner; });
}

void InvokeScheduler::Run(double now) {
  for (;;) {
    // Earliest due call first; equal times keep their scheduling order.
    Pending* next = nullptr;
    for (auto& p : pending_) {
      if (p.cancelled || p.at > now) continue;
      if (!next || p.at < next->at || (p.at == next->at && p.order < next->order)) next = &p;
    }
    if (!next) break;
    // Copied out, because the call may add entries and so move the vector's storage while it runs.
    std::function<void()> call = next->call;
    if (next->repeatRate > 0.f) {
      // Steps from the due time, not from `now`, so a late Run catches up: due at 1.0 with a rate
      // of 0.5, a Run at 2.2 fires for 1.0, 1.5 and 2.0 and leaves 2.5 pending.
      next->at += next->repeatRate;
      next->order = nextOrder_++;
    } else {
      next->cancelled = true;
    }
    call();  // may schedule or cancel calls; `next` is not used after this
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.cancelled; }),
                 pending_.end());
}

}  // namespace engine
