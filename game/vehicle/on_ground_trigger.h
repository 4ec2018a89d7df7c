#pragma once
// A trigger volume under a car that keeps its `carIsOnTrack` up to date and shows its shadow while it
// is over the slide.
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class Movements;

class OnGroundTrigger : public engine::Component {
 public:
  Movements* movements = nullptr;  // the car's; found in the parents when unset
  engine::GameObject* shadows = nullptr;
  bool holdTheChange = true;  // reports are ignored until two seconds into the race

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine ReleaseAfterStart();
  void Report(bool onTrack);
};

}  // namespace game
