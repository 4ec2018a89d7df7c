/*
 * Keeps one finish list shared by all instances, emptied whenever a checker is enabled.
 */
#include "game/vehicle/finish_point_checker.h"

#include "game/vehicle/movements.h"

namespace game {

void FinishPointChecker::OnEnable() { leaderBoardCars.clear(); }

void FinishPointChecker::UpdatePosition(Movements& car) { leaderBoardCars.emplace_back(car); }

}  // namespace game
