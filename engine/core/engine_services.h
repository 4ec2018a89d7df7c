#pragma once
// What the code beneath the main loop asks of the running engine: its schedulers, scenes and subsystems.
// Engine (engine/loop/engine.h) is the one implementation and makes itself current while it runs, so that
// scene, audio, input and tween code reach it without including the loop that is built on them.
namespace engine {

class AudioSystem;
class GameObject;
class InputSystem;
class InvokeScheduler;
class RoutineScheduler;
class Scenes;
class TweenManager;

class EngineServices {
 public:
  // The running engine; null when none exists. Get() expects one.
  static EngineServices* current();
  static EngineServices& Get();

  virtual RoutineScheduler& routines() = 0;
  virtual InvokeScheduler& invokes() = 0;
  virtual Scenes& scenes() = 0;
  virtual InputSystem& input() = 0;
  virtual TweenManager& tweens() = 0;
  virtual AudioSystem& audio() = 0;
  virtual void DestroyLater(GameObject& object, float delay) = 0;

 protected:
  EngineServices() = default;
  ~EngineServices() = default;
  static void MakeCurrent(EngineServices* services);
};

}  // namespace engine
