#pragma once
// Runs every routine of an engine. Routines resume at three stages of the frame (after each physics
// step, after Update, at the end of the frame), in the order they were started.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class Component;

enum class RoutineStage { FixedUpdate, Frame, EndOfFrame };

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. A name, when given, replaces a routine of the same
  // owner and name that is still running.
  Coroutine Start(Component* owner, std::string name, Routine routine);
  // Starts a nested routine whose end resumes `parent`; false when it finished at once.
  bool StartNested(Routine::Handle parent, Routine child);

  void Stop(uint64_t id);
  void Stop(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  void StopEverything();

  bool IsRunning(uint64_t id) const;
  bool IsRunning(const Component* owner, std::string_view name) const;
  size_t runningCount() const;

  void Resume(RoutineStage stage, uint64_t frame, double time, double realtime);

  // The engine's scheduler while a frame runs; awaiters read the clock through it.
  static RoutineScheduler* Current();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::string name;
    uint64_t parentId = 0;  // a nested routine resumes its parent when it ends
    bool running = false;
    bool cancelled = false;
  };

  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  void Cancel(Entry& entry);
  // Resumes one routine; on its end, resumes the parent it was nested in.
  void Step(Entry& entry);
  bool Ready(const Entry& entry, RoutineStage stage, uint64_t frame, double time, double realtime) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
