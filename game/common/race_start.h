#pragma once
// The race's start signal, for the parts that wait on the start tap without depending on the race screen.
// InGameUI (game/race_ui) raises it as its GameStart.
#include "engine/core/event.h"

namespace game {

struct RaceStart {
  // Raised by the start tap; cars start their engines and the camera ends its orbit.
  inline static engine::Event<> GameStart;
};

}  // namespace game
