#pragma once
// The click listeners a component adds to scene buttons while it is active, removed together.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"

namespace game {

class ButtonBindings {
 public:
  // An absent button is skipped.
  void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* target = button.get())
      bindings_.push_back({button, target->onClick.AddListener(std::move(action))});
  }
  void UnbindAll() {
    for (const Binding& binding : bindings_) {
      if (engine::Button* button = binding.button.get()) button->onClick.RemoveListener(binding.listener);
    }
    bindings_.clear();
  }

 private:
  struct Binding {
    engine::Ref<engine::Button> button;
    engine::ListenerId listener = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace game
