#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::OnTriggerEnter(engine::Collider&) {}
void Movements::PlayEnd() {}
engine::Routine Movements::FinishStateJump() { co_return; }
void Movements::PositionTextAnimation() {}
std::string Movements::OrdinalSuffix(int) { return {}; }

}  // namespace game
