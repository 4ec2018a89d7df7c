#pragma once
// The vehicle controller every car carries, player's and computer's alike. It follows the race path
// and holds the state the spawner, the race controller and the AI driver read and write.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class Movements : public engine::Component {
 public:
  // The race is running; no car moves while it is false.
  inline static bool Moving = false;

  float speed = 1.f;  // units per second
  float flyingSpeed = 1.f;
  float fallSpeed = 1.f;

  // The race path as taken from the slide builder: the same list, never a copy.
  std::shared_ptr<const std::vector<engine::Vector3>> totalPath;
  float totalPathLength = 0.f;
  float currentPathPosition = 0.f;  // units from the first point
  int actualWaypoint = 0;           // segment k runs from point k to point k + 1
  engine::Vector3 posOnPath{0.f};   // where the spawner placed the car
  bool finished = false;

  float DistanceLeft() const;
};

}  // namespace game
