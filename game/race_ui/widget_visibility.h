#pragma once
// Shows or hides a scene-wired widget, skipping one that is not set.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace game {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->SetActive(shown);
}

inline void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* target = button.get()) target->gameObject().SetActive(shown);
}

}  // namespace game
