/*
 * Turns a co_await into a wait record on the routine's promise, which RoutineScheduler reads to
 * decide when to resume it. The time, frame and predicate waits always suspend and just fill in
 * that record; awaiting a Routine or a Coroutine asks the current scheduler first and may carry on
 * without suspending.
 */
#include "engine/routine/routine.h"

#include <exception>

#include "engine/core/time.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {
namespace {

void Await(Routine::Handle h, WaitKind kind) {
  RoutineWait& wait = h.promise().wait;
  wait.kind = kind;
  wait.frame = Time::frameCount();
  // Drops the previous wait's predicate and what it captured, so WaitUntil and WaitWhile must set
  // theirs after this call.
  wait.predicate = nullptr;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept { std::terminate(); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning false resumes the parent at once. That happens when the child finishes in its first
// run, and also with no current scheduler, where the child is dropped without running.
bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  if (!scheduler) return false;
  return scheduler->StartNested(parent, std::move(child));
}

// A routine that has ended or was stopped is not waited for, nor is the empty handle's id 0.
bool Coroutine::await_ready() const noexcept {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  return !scheduler || !scheduler->IsRunning(id_);
}

void Coroutine::await_suspend(Routine::Handle waiting) const noexcept {
  Await(waiting, WaitKind::Routine);
  waiting.promise().wait.routineId = id_;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Await(h, WaitKind::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  Await(h, WaitKind::Seconds);
  h.promise().wait.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Await(h, WaitKind::SecondsRealtime);
  h.promise().wait.until = Time::realtimeAsDouble() + seconds;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept { Await(h, WaitKind::FixedUpdate); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Await(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  Await(h, WaitKind::Until);
  h.promise().wait.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
  Await(h, WaitKind::Until);
  // Stored negated as an Until wait, so the scheduler has one kind of predicate to test.
  h.promise().wait.predicate = [p = std::move(predicate)] { return !p(); };
}

}  // namespace engine
