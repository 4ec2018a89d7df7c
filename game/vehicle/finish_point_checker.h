#pragma once
// The finish order of the race: cars are appended as they reach the end of the race path.
#include <vector>

#include "engine/scene/component.h"

namespace game {

class Movements;

class FinishPointChecker : public engine::Component {
 public:
  inline static std::vector<engine::Ref<Movements>> leaderBoardCars;
  bool isPlayerAdded = false;

  void OnEnable() override;
  void UpdatePosition(Movements& car);
};

}  // namespace game
