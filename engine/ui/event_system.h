#pragma once
// Turns this frame's pointer presses into pointer events on widgets.
//
// A press (a touch that began, the held left mouse button among them) goes to the topmost raycast
// target under it: canvases by sorting order, then by hierarchy order, later siblings on top; only
// active, enabled targets whose canvas groups block raycasts count. Pointer-down goes to the nearest
// down handler from that target up, pointer-up on release to the nearest up handler from the same
// target, and a click to the nearest click handler when the release is over a target with that same
// nearest click handler. A canceled touch gets its pointer-up but no click.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;
class InputSystem;
class Scenes;

class EventSystem {
 public:
  void Process(const InputSystem& input, Scenes& scenes);

  // The object of the topmost raycast target under a screen point; null when there is none.
  static GameObject* Raycast(Scenes& scenes, Vector2 screenPoint);

 private:
  struct Press {
    int pointerId;
    Ref<GameObject> target;
    Ref<GameObject> clickHandler;
  };
  void Pressed(int pointerId, Vector2 position, Scenes& scenes);
  void Released(int pointerId, Vector2 position, bool canceled, Scenes& scenes);

  std::vector<Press> presses_;
};

}  // namespace engine
