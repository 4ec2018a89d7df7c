#pragma once
// Whether a car's body sits inside another car's: a ghosted car passes this test before it turns solid,
// and a computer car is dropped in only where it would pass it.
#include "engine/core/math.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace game {

class Movements;

// How deep two boxes interpenetrate (0 when they are apart or only touch), along their shallowest axis.
float BoxPenetration(const engine::BoxCollider& a, const engine::BoxCollider& b);

// The car's body overlaps the body of another car that is solid to cars.
bool InsideAnotherCar(const Movements& car);

// No car's body reaches within `room` units of `position`.
bool RoomForCarAt(const engine::Vector3& position, float room);

}  // namespace game
