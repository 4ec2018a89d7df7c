#pragma once
// Running tweens. (Being filled in.)
namespace engine {

class TweenManager {
 public:
  void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
