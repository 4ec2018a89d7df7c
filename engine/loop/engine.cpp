/*
 * Runs the game loop: each call to Frame advances the clock, loads and starts scenes, takes the
 * fixed steps that are due, reads input, updates, renders and then destroys. The order matters,
 * since each stage works on what the earlier ones left. Engines can nest: a new one becomes
 * current and its destructor makes the previous one current again.
 */
#include "engine/loop/engine.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

Engine::Engine(EngineOptions options) : options_(options), previous_(current()) {
  // The previous engine is read in the initialiser list, before this replaces it. The scenes come
  // last, once the engine is current and its clock bound.
  MakeCurrent(this);
  Time::Bind(&clock_);
  scenes_ = std::make_unique<Scenes>();
}

Engine::~Engine() {
  // Scenes are torn down while this engine is still current and its clock still bound.
  scenes_.reset();
  routines_.StopEverything();
  Time::Bind(previous_ ? &previous_->clock_ : nullptr);
  MakeCurrent(previous_);
}

// Every engine service is an Engine: it is the one implementation.
Engine* Engine::current() { return static_cast<Engine*>(EngineServices::current()); }

Engine& Engine::Get() { return static_cast<Engine&>(EngineServices::Get()); }

void Engine::RunHook(FrameHook hook) {
  scenes_->ForEachLoaded([hook](Scene& scene) {
    scene.ForEachComponentUsing(hook, [hook](Component& c) {
      // Asked for each component just before its call, so a change made by an earlier hook in the
      // same pass counts.
      if (!c.receivesUpdates()) return;
      switch (hook) {
        case FrameHook::FixedUpdate: c.FixedUpdate(); break;
        case FrameHook::Update: c.Update(); break;
        case FrameHook::LateUpdate: c.LateUpdate(); break;
      }
    });
  });
}

void Engine::RunStarts() {
  scenes_->ForEachLoaded([](Scene& scene) { scene.RunPendingStarts(); });
}

void Engine::Frame() { Frame(options_.frameStep); }

void Engine::Frame(float unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  scenes_->ProcessLoads();
  RunStarts();

  while (clock_.TakeFixedStep()) {
    clock_.inFixedStep = true;
    // Starts left pending by one fixed step run before the next instead of waiting for another
    // frame.
    RunStarts();
    RunHook(FrameHook::FixedUpdate);
    scenes_->ForEachLoaded([&](Scene& scene) {
      if (scene.hasPhysics()) scene.physics().Step(clock_.fixedDeltaTime);
    });
    routines_.Resume(RoutineStage::FixedUpdate, clock_.frameCount, clock_.fixedTime, clock_.realtime);
    clock_.inFixedStep = false;
  }

  // Input is built after the fixed steps, so FixedUpdate reads the touches and keys of the
  // previous frame.
  input_.BeginFrame(clock_.frameCount);
  eventSystem_.Process(input_, *scenes_);
  mainThread_.Drain(clock_.realtime);

  RunHook(FrameHook::Update);
  invokes_.Run(clock_.time);
  routines_.Resume(RoutineStage::Frame, clock_.frameCount, clock_.time, clock_.realtime);
  tweens_.Update(clock_.deltaTime, clock_.unscaledDeltaTime);
  RunHook(FrameHook::LateUpdate);

  if (render_) render_();
  routines_.Resume(RoutineStage::EndOfFrame, clock_.frameCount, clock_.time, clock_.realtime);

  // Before the flush, so that objects whose delay has run out go in this same frame.
  QueueDueDestructions();
  scenes_->ForEachLoaded([](Scene& scene) { scene.FlushDestroyed(); });
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Tests before each frame and once after the last, so a limit of 0 runs no frame but still tests.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void Engine::DestroyLater(GameObject& object, float delay) {
  // The weak reference does not keep the object alive. At time 10 a delay of 2 falls due in the
  // first frame whose time reaches 12.
  delayedDestroys_.push_back({object.weak_from_this(), clock_.time + delay});
}

void Engine::QueueDueDestructions() {
  // True removes the entry: the object is already gone, or its time has come and it is now marked.
  auto due = [&](const DelayedDestroy& d) {
    auto target = d.target.lock();
    if (!target) return true;
    if (d.at > clock_.time) return false;
    auto& object = static_cast<GameObject&>(*target);
    object.scene().MarkForDestroy(object);
    return true;
  };
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), due), delayedDestroys_.end());
}

}  // namespace engine
