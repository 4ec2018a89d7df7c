#pragma once
// A recorded race shown in a window as it was played: the recorded frames at their recorded pace.
#include <optional>

#include "app/race_recording.h"
#include "scenes/game_content.h"

namespace app {

struct WindowReplay {
  RaceResult result;
  bool stopped = false;  // the window was closed (or ESC pressed) before the race's end
};

// Nullopt, having done nothing, when no window can be opened. Needs a scratch store open, as ReplayRace.
std::optional<WindowReplay> ReplayInWindow(const scenes::GameContent& content, const RaceRecording& recording);

}  // namespace app
