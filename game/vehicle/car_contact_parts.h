#pragma once
// What every car needs to push props and to show its hits: the prop pusher, the two short bursts its
// vehicle controller plays on a car push and on an obstacle hit, and on the player's car the clouds its
// ground and water touches throw up.
#include "engine/scene/game_object.h"

namespace game {

class Movements;

void AddContactParts(engine::GameObject& car, Movements& movements);

}  // namespace game
