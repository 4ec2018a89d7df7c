#pragma once
// Touches and mouse buttons for the current frame. (Being filled in.)
namespace engine {

class Input {
 public:
  // Takes the events that arrived since the last frame from the current source.
  void BeginFrame();
};

}  // namespace engine
