#pragma once
// What a computer car carries besides what every car does: the bumper zones the player's car can touch,
// a random look (wheel set, wing model, paint) and the swerve roll of its body.
#include "engine/scene/game_object.h"

namespace game {

class AICarController;
class Movements;

void AddComputerCarParts(engine::GameObject& car, Movements& movements, AICarController& driver);

}  // namespace game
