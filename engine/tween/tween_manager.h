#pragma once
// The running tweens, advanced by the engine once a frame after routines. A tween holds its object
// weakly: once the object is destroyed the tween ends without calling back.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
struct TweenState;

enum class TweenProperty { LocalScale, Position, LocalPosition, PositionY, Value };

struct TweenRecipe {
  TweenProperty property = TweenProperty::Value;
  // The tweened object; for a value tween an optional owner that cancelling and destruction go by.
  GameObject* target = nullptr;
  // Single-number properties (PositionY, Value) use the x component. Transform tweens start from the
  // object's value when they begin, so `from` is for value tweens only.
  Vector3 from{0.f};
  Vector3 to{0.f};
  float seconds = 0.f;
  Ease ease = Ease::Linear;
  std::function<void(float)> onUpdate;  // value tweens
};

// Refers to one tween; every call is harmless once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Runs once, after the end value has been applied; not on cancel or when the target goes away.
  TweenHandle OnComplete(std::function<void()> call) const;
  // Runs on unscaled time, so it keeps moving while the game is paused.
  TweenHandle SetIgnoreTimeScale(bool ignore) const;
  // Waits this long before starting; the start value is read when the wait ends.
  TweenHandle SetDelay(float seconds) const;
  void Cancel() const;
  void Pause() const;
  void Resume() const;
  bool isRunning() const;

 private:
  friend class TweenManager;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<TweenState> state_;
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The tween takes its first step in the next Update.
  TweenHandle Add(TweenRecipe recipe);
  void Cancel(const GameObject& target);
  bool IsTweening(const GameObject& target) const;
  void SetPaused(const GameObject& target, bool paused);

  // Tweens added by callbacks during an update take their first step in the next one.
  void Update(float deltaTime, float unscaledDeltaTime);

 private:
  template <class F>
  void ForEachOn(const GameObject& target, F&& visit) const;

  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
