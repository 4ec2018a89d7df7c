#pragma once
// The game's process-wide state (the shared flags, the managers' `instance` fields, the static events and
// car lists) and the services' and engine's beneath it, back to how a process starts. A manager clears its
// own `instance` when destroyed; this also covers a state some earlier game left behind. Call it while no
// Engine exists.
#include "engine/loop/process_state.h"

namespace game {

void ResetProcessState(engine::Templates templates = engine::Templates::Clear);

}  // namespace game
