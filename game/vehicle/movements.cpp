#include "game/vehicle/movements.h"

namespace game {

float Movements::DistanceLeft() const { return totalPathLength - currentPathPosition; }

}  // namespace game
