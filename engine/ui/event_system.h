#pragma once
// Turns this frame's pointer input into button presses. (Being filled in.)
namespace engine {

class Input;
class Scenes;

class EventSystem {
 public:
  void Process(Input& input, Scenes& scenes);
};

}  // namespace engine
