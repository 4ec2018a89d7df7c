#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::PlayEngineSound() {}
void Movements::ShowSkidMark(bool) {}
float Movements::CalculateDriftIntensity() const { return 0.f; }
bool Movements::CanSkid() const { return false; }
void Movements::Wheels() {}
engine::Routine Movements::DriftEffect() { co_return; }

}  // namespace game
