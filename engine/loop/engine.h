#pragma once
// The engine: owns the clock, the schedulers, the scenes and the subsystems, and runs frames.
//
// Order of one frame (Engine::Frame is the only place that runs it):
//   1. clock: the frame's time advances (scaled by the time scale)
//   2. scene loads that are due complete (the old scene is torn down, the new one built and woken)
//   3. Start for components that have not started yet
//   4. fixed steps, as many as game time allows, each: Start for new components, FixedUpdate,
//      physics step with its trigger and collision callbacks, routines waiting for the fixed step
//   5. input: touches and mouse for this frame, then UI pointer events (button clicks)
//   6. main-thread queue: outside services catch up with the real-time clock, then the calls they
//      posted from their threads run
//   7. Update
//   8. delayed calls (Invoke), then routines waiting for the next frame, for time or for a condition
//   9. tweens
//  10. LateUpdate
//  11. render (windowed only)
//  12. routines waiting for the end of the frame
//  13. objects destroyed during the frame are removed; delayed destructions that are due are queued
#include <functional>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_services.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace engine {

enum class FrameHook;

class GameObject;

struct EngineOptions {
  // Headless runs advance a simulated clock by this much per frame, as fast as the CPU allows.
  float frameStep = 0.02f;
};

class Engine final : public EngineServices {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; null when none exists. Get() expects one.
  static Engine* current();
  static Engine& Get();

  void Frame();                     // one frame on the simulated clock
  void Frame(float unscaledDelta);  // one frame that lasted `unscaledDelta` seconds
  void RunFrames(int count);
  // Runs frames until `done` holds or `maxFrames` have run; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  void SetRenderHook(std::function<void()> render) { render_ = std::move(render); }
  void DestroyLater(GameObject& object, float delay) override;

  Clock& clock() { return clock_; }
  RoutineScheduler& routines() override { return routines_; }
  InvokeScheduler& invokes() override { return invokes_; }
  Scenes& scenes() override { return *scenes_; }
  InputSystem& input() override { return input_; }
  EventSystem& eventSystem() { return eventSystem_; }
  TweenManager& tweens() override { return tweens_; }
  AudioSystem& audio() override { return audio_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  const EngineOptions& options() const { return options_; }

 private:
  // Calls `hook` on the components that override it and receive updates, scene by scene in update order.
  void RunHook(FrameHook hook);
  void RunStarts();
  void QueueDueDestructions();

  struct DelayedDestroy {
    std::weak_ptr<Object> target;
    double at;
  };

  EngineOptions options_;
  Clock clock_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  InputSystem input_;
  EventSystem eventSystem_;
  TweenManager tweens_;
  AudioSystem audio_;
  MainThreadQueue mainThread_;
  std::function<void()> render_;
  std::vector<DelayedDestroy> delayedDestroys_;
  // Last member: scenes are torn down first, while the schedulers they call into still exist.
  std::unique_ptr<Scenes> scenes_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
