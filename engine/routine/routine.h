#pragma once
// Routines: member functions returning `Routine` that co_await the waits below and resume on a later
// frame or physics step. The scheduler (routine_scheduler.h) decides when each one resumes.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
  None,  // resumes at the next routine stage (first run, or a plain NextFrame)
  NextFrame,
  Seconds,          // game time: frozen while the time scale is 0
  SecondsRealtime,  // unscaled time
  FixedUpdate,      // after the next physics step
  EndOfFrame,
  Until,
  Routine,  // until another routine has finished
};

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;  // frame in which the wait began: every wait lasts at least into the next frame
  double until = 0.0;  // wake-up time for the two timed waits
  std::function<bool()> predicate;
  uint64_t routineId = 0;
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    RoutineWait wait;
    uint64_t id = 0;  // set by the scheduler when the routine starts
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();  // a routine never started is simply dropped

  // Hands the frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // `co_await Child();` runs the child as a nested routine and resumes when it has finished.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::Awaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

// The handle StartCoroutine returns: stops the routine, or is awaited to wait for its end.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
