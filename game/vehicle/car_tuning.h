#pragma once
// The values the cars are tuned by, read from content/cars.json; the defaults are the shipped tuning.
#include <array>

#include "engine/core/math.h"

namespace game {

struct CarTuning {
  // Base speeds of "CarType1" .. "CarType4", units per second.
  std::array<float, 4> playerSpeeds{10.f, 10.5f, 11.f, 12.f};
  // Wheel drive, for the car templates' mass of 1000.
  float fullTorque = 1200.f;      // newton metres over all wheels
  float tractionControl = 0.01f;  // 0..1
  float slipLimit = 0.3f;
  float steerHelper = 0.6f;  // 0..1
  float downforce = 50.f;    // newtons per unit per second of speed
  engine::Vector3 centreOfMass{0.f, -0.25f, 0.f};
  // Steering: gain from drag pixels to the sideways offset, and the player's steering value response.
  float lateralSpeed = 0.5f;
  float releaseHardness = 5.f;
  // Half a unit of steering value per 100 pixels of drag: it passes the ejection threshold about where
  // the sideways offset nears the slide's rim, so gentle steering stays on the slide.
  float dragControl = 0.02f;
  // Leaving the slide: the steering value that throws a car off (below the value's limit of 1), and
  // the length scale of the throw. Four carries a car from the ejection band past the rim and lifts the
  // player's car 8 units.
  float ejectionThresold = 0.9f;
  float ejectionForce = 4.f;
  // Flight of the player's cars: forward glide speed and degrees of turn per pixel-second of drag.
  float flyingSpeed = 12.f;
  float flyingRotationControl = 5.f;
  // Sink rate of the player's glide, units per second (three times that once the wings fold): with the
  // slide falling away ahead, a glide thrown 8 units up comes down near the end of the fly timer, and a
  // car that missed the slide reaches the ground well within half a minute.
  float fallSpeed = 2.f;
};

}  // namespace game
