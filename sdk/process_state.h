#pragma once
// The services' process-wide state (the shared analytics service, the haptic device and its pulse count)
// and the engine's beneath them, back to how a process starts. Call it while no Engine exists.
#include "engine/loop/process_state.h"

namespace sdk {

void ResetProcessState(engine::Templates templates = engine::Templates::Clear);

}  // namespace sdk
