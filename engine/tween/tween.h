#pragma once
// Tweens of the running engine. With no engine running they do nothing and return an empty handle.
//   Tween::Scale(button, Vector3(1.1f), 0.3f, Ease::OutQuad).OnComplete([&] { ... });
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class GameObject;

class Tween {
 public:
  static TweenHandle Scale(GameObject& target, const Vector3& to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle Move(GameObject& target, const Vector3& to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveLocal(GameObject& target, const Vector3& to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveY(GameObject& target, float to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle Value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate);
  // Tied to `owner`: cancelled with its tweens and ended by its destruction.
  static TweenHandle Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                           std::function<void(float)> onUpdate);

  static void Cancel(GameObject& target);
  static bool IsTweening(GameObject& target);
  static void Pause(GameObject& target);
  static void Resume(GameObject& target);
};

}  // namespace engine
