#pragma once
// The engine's process-wide state: the random stream, the template registry, the physics settings, the
// screen, device and application settings, the clock read while no engine runs, the log sinks and the
// stored-settings file. A process starts with all of it at its defaults; ResetProcessState puts it back
// there, for a host that runs many games one after another in one process (the test runners do, before
// each test). Call it while no Engine exists.
namespace engine {

// Loaded content registers its templates once and many games may share them: Keep leaves them registered.
enum class Templates { Clear, Keep };

void ResetProcessState(Templates templates = Templates::Clear);

}  // namespace engine
