#pragma once
// Where the engine's pointer events come from: the window, a script, a replay.
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends, in order, the events that arrived since the last poll; `frame` is the frame being built.
  virtual void Poll(uint64_t frame, std::vector<InputEvent>& events) = 0;
  virtual bool mousePresent() const = 0;
};

}  // namespace engine
