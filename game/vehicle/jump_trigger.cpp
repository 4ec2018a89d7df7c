#include "game/vehicle/jump_trigger.h"

namespace game {

// Placeholder body, replaced as this file is written.
void JumpTrigger::OnTriggerEnter(engine::Collider&) {}

}  // namespace game
