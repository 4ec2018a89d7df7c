#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::StartFly() {}
engine::Routine Movements::EjectionJump() { co_return; }
engine::Routine Movements::PlayCarOffPathAfterFly() { co_return; }
engine::Routine Movements::CarWingsTime() { co_return; }
engine::Routine Movements::TimerProgressionBar() { co_return; }
void Movements::DisableTimmer() {}
void Movements::HandleOffPathMovement() {}
void Movements::DetectReturnToThePath() {}
void Movements::ReturnToPath(int) {}
void Movements::CheckIfAiCloseEnoughToLand() {}
engine::Routine Movements::SmoothLandingTransition() { co_return; }
void Movements::ApplyLandingMomentum() {}
engine::Routine Movements::NextAudioDelay() { co_return; }
engine::Routine Movements::SuspensionEffect(engine::Vector3) { co_return; }
void Movements::RigidBodyGravity(bool) {}
bool Movements::IsCarOnGround(float) const { return false; }
void Movements::Jump(float, float) {}

}  // namespace game
