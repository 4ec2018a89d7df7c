/*
 * Owns the coroutine frames of started routines and resumes each when its recorded wait is met.
 * Start and StartNested register an entry and Step it to its first suspension; after that, Resume
 * walks the entries, asks Ready, and Steps those that may go on. Cancelling marks an entry and
 * destroys its frame, unless that frame is executing, in which case Step destroys it afterwards.
 * Compact frees the marked entries, but does nothing while resumeDepth_ shows that a routine is
 * being resumed or the list walked.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {
namespace {

RoutineScheduler*& CurrentScheduler() {
  static RoutineScheduler* current = nullptr;
  return current;
}

// Makes a scheduler current while one of its routines runs, so nested awaits find it.
class CurrentScope {
 public:
  explicit CurrentScope(RoutineScheduler* s) : previous_(CurrentScheduler()) { CurrentScheduler() = s; }
  // Restores the previous scheduler rather than null, since one Step can run inside another.
  ~CurrentScope() { CurrentScheduler() = previous_; }

 private:
  RoutineScheduler* previous_;
};

}  // namespace

RoutineScheduler* RoutineScheduler::Current() { return CurrentScheduler(); }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
  if (!routine) return {};
  // Unnamed routines share the empty name, so without this test each new one would stop its
  // owner's others.
  if (!name.empty()) Stop(owner, name);
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->handle.promise().id = entry->id;
  entry->owner = owner;
  entry->name = std::move(name);
  Entry& started = *entry;
  byId_[started.id] = &started;
  entries_.push_back(std::move(entry));
  uint64_t id = started.id;
  Step(started);
  return Coroutine(id);
}

bool RoutineScheduler::StartNested(Routine::Handle parent, Routine child) {
  Entry* parentEntry = Find(parent.promise().id);
  if (!parentEntry) return false;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = child.Release();
  entry->handle.promise().id = entry->id;
  // Inherits the owner so that StopAll reaches it; it gets no name, so a stop by name reaches it
  // through its parent.
  entry->owner = parentEntry->owner;
  entry->parentId = parentEntry->id;
  Entry& started = *entry;
  byId_[started.id] = &started;
  entries_.push_back(std::move(entry));
  // The parent waits on the child; if the child ends during its first run, the parent carries on.
  RoutineWait& wait = parent.promise().wait;
  wait.kind = WaitKind::Routine;
  wait.routineId = started.id;
  wait.frame = Time::frameCount();
  uint64_t childId = started.id;
  Step(started);
  return IsRunning(childId);
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->cancelled ? it->second : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->cancelled ? it->second : nullptr;
}

bool RoutineScheduler::IsRunning(uint64_t id) const { return Find(id) != nullptr; }

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->cancelled && e->owner == owner && e->name == name; });
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

void RoutineScheduler::Cancel(Entry& entry) {
  if (entry.cancelled) return;
  entry.cancelled = true;
  // Stopping a routine stops the routines nested in it.
  for (auto& e : entries_) {
    if (e->parentId == entry.id) Cancel(*e);
  }
  // Destroying a frame that is executing is undefined behaviour, so a routine that stops itself
  // runs on to its next suspension, where Step destroys it.
  if (!entry.running && entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::Stop(uint64_t id) {
  if (Entry* e = Find(id)) Cancel(*e);
  Compact();
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner == owner && e.name == name) Cancel(e);
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->owner == owner) Cancel(*entries_[i]);
  }
  Compact();
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < entries_.size(); ++i) Cancel(*entries_[i]);
  Compact();
}

void RoutineScheduler::Step(Entry& entry) {
  if (entry.cancelled || !entry.handle || entry.running) return;
  CurrentScope scope(this);
  entry.running = true;
  ++resumeDepth_;
  entry.handle.resume();
  --resumeDepth_;
  entry.running = false;
  // Can be asked only because final_suspend suspends; otherwise the finished frame would already
  // be gone.
  bool ended = entry.handle.done();
  if (ended || entry.cancelled) {
    entry.handle.destroy();
    entry.handle = {};
    entry.cancelled = true;
  }
  // Only a routine that ran to its end wakes its parent here. When a child is stopped instead, the
  // parent's Routine wait finds it no longer running and is let go by a Resume pass.
  if (ended && entry.parentId != 0) {
    if (Entry* parent = Find(entry.parentId)) {
      // A parent still inside its own await (the child ended during its first run) carries on by itself.
      if (!parent->running && parent->handle.promise().wait.routineId == entry.id) Step(*parent);
    }
  }
}

bool RoutineScheduler::Ready(const Entry& entry, RoutineStage stage, uint64_t frame, double time,
                             double realtime) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case WaitKind::FixedUpdate: return stage == RoutineStage::FixedUpdate;
    // The same frame is enough: a wait begun during Update of frame 10 ends at the end stage of
    // frame 10.
    case WaitKind::EndOfFrame: return stage == RoutineStage::EndOfFrame && frame >= wait.frame;
    case WaitKind::None:
    case WaitKind::NextFrame: return stage == RoutineStage::Frame && frame > wait.frame;
    // Both the frame and the time must have passed, so zero seconds still waits a frame. Begun in
    // frame 10 at time 2.0 for 0.5 seconds, it ends at the first later Frame stage whose time is
    // at least 2.5.
    case WaitKind::Seconds: return stage == RoutineStage::Frame && frame > wait.frame && time >= wait.until;
    case WaitKind::SecondsRealtime: return stage == RoutineStage::Frame && frame > wait.frame && realtime >= wait.until;
    case WaitKind::Until:
      // The predicate is called last, so not in the frame the wait began nor at another stage. An
      // empty std::function would throw if called; the test before it leaves the routine waiting
      // instead.
      return stage == RoutineStage::Frame && frame > wait.frame && wait.predicate && wait.predicate();
    // No stage or frame test: the waiting routine goes on in the first pass, of any stage, that
    // finds the other one gone.
    case WaitKind::Routine:
      // Resumed by the nested routine itself; this covers waiting on a routine started elsewhere.
      return !IsRunning(wait.routineId);
  }
  return false;
}

void RoutineScheduler::Resume(RoutineStage stage, uint64_t frame, double time, double realtime) {
  // Routines started during this pass run their first part at once and wait at least until the next pass.
  size_t count = entries_.size();
  ++resumeDepth_;
  // By index, because Step can append entries and reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    Entry* entry = entries_[i].get();
    if (entry->cancelled || !entry->handle || entry->running) continue;
    if (Ready(*entry, stage, frame, time, realtime)) Step(*entry);
  }
  --resumeDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0) return;  // entries are still being walked
  auto dead = [this](const std::unique_ptr<Entry>& e) {
    if (!e->cancelled || e->running) return false;
    // Both containers must drop the entry together, or byId_ would keep a dangling pointer.
    byId_.erase(e->id);
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

}  // namespace engine
