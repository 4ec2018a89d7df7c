#include "engine/ui/event_system.h"

namespace engine {
void EventSystem::Process(Input&, Scenes&) {}
}  // namespace engine
