#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::OnCollisionEnter(const engine::Collision&) {}
void Movements::OnCollisionStay(const engine::Collision&) {}
void Movements::OnCollisionExit(const engine::Collision&) {}
void Movements::CarHitByObstacle() {}
void Movements::CarHitByGround(bool) {}
void Movements::ApplyForce(const engine::Collision&) {}
void Movements::CarHitRecovery() {}
void Movements::IgnoreCollisions() {}
void Movements::ResetLayers() {}
void Movements::SetLayerToTrigger() {}
engine::Routine Movements::ObstacleHitImpact() { co_return; }
engine::Routine Movements::FindGroundedPoint(int, int) { co_return; }
engine::Routine Movements::BlinkCarBody() { co_return; }

}  // namespace game
