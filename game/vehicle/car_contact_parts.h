#pragma once
// What every car needs to push props and to show its hits: the prop pusher and the two short bursts its
// vehicle controller plays on a car push and on an obstacle hit.
#include "engine/scene/game_object.h"

namespace game {

class Movements;

void AddContactParts(engine::GameObject& car, Movements& movements);

}  // namespace game
