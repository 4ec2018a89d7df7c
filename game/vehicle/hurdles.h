#pragma once
// A set of hurdles on a track piece. Each time the piece becomes active it rolls whether the set shows at
// all, then whether each hurdle of it shows; later levels make a showing set more likely.
#include <vector>

#include "engine/scene/component.h"

namespace game {

class Hurdles : public engine::Component {
 public:
  std::vector<engine::GameObject*> hurdles;
  int chanceOfLocalHurdle = 80;   // percent, per hurdle
  int chanceOfGlobalHurdle = 80;  // percent, for the set

  void OnEnable() override;
  void DisableAll();
  void IncreaseChanceOfGlobalHurdle();
};

}  // namespace game
