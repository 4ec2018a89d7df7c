#pragma once
// The showcase car's entrance: arriving from the splash it drives to its spot with spinning wheels,
// otherwise it is placed there at once; either way it settles with a short bounce.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class MoveCar : public engine::Component {
 public:
  inline static MoveCar* instance = nullptr;

  engine::Ref<engine::GameObject> target;
  float suspensionFrequency = 2.f;   // radians per second
  float suspensionAmplitude = 0.1f;  // units
  bool canRotateTyre = false;

  void Start() override;
  void OnDestroy() override;

  engine::Routine SettleSuspension(engine::Vector3 finalPosition);
};

// Spins the showcase car's wheels while it drives in.
class CarWheelRotatorGarage : public engine::Component {
 public:
  float wheelRotation = 0.f;
  std::vector<engine::Ref<engine::GameObject>> wheelModels;
  float speed = 1.f;  // units per second
  float speedMultiplier = 1.f;

  void Update() override;
};

// Moves a model to its spot as soon as it is shown.
class CarEntryDrift : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetPosition;
  engine::Vector3 startPosition{0.f};

  void OnEnable() override;
};

}  // namespace game
