#pragma once
// Fades and locks a widget subtree. Groups on an object and its ancestors combine: alphas multiply,
// interactable and blocksRaycasts hold only when every group allows them. A group that ignores its
// parents ends the walk up. Disabled groups count for nothing.
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;  // false lets presses pass through the subtree
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1

  struct Combined {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Combined For(const GameObject& object);

 private:
  float alpha_ = 1.f;
};

}  // namespace engine
