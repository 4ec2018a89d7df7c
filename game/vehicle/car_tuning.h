#pragma once
// The values the cars are tuned by, read from content/cars.json; the defaults are the shipped tuning.
#include <array>

#include "engine/core/math.h"

namespace game {

struct CarTuning {
  // Base speeds of "CarType1" .. "CarType4", units per second.
  std::array<float, 4> playerSpeeds{10.f, 10.5f, 11.f, 12.f};
  // Wheel drive, for a body of one unit of mass.
  float fullTorque = 1.2f;
  float tractionControl = 0.01f;  // 0..1
  float slipLimit = 0.3f;
  float steerHelper = 0.6f;  // 0..1
  float downforce = 0.05f;
  engine::Vector3 centreOfMass{0.f, -0.25f, 0.f};
  // Steering: gain from drag pixels to the sideways offset, and the player's steering value response.
  float lateralSpeed = 0.5f;
  float releaseHardness = 5.f;
  float dragControl = 0.1f;
};

}  // namespace game
