#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::CheckForFastMovement(const engine::Vector3&) {}
float Movements::CalculateAverageSpeed() const { return 0.f; }
void Movements::PerformStunt() {}
void Movements::LateralMovementsOnTutorial(bool) {}

}  // namespace game
