#include "game/vehicle/movements.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Movements::ActivateNitro() {}

}  // namespace game
