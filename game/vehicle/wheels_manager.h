#pragma once
// The player car's wheel add-on: shows the wheel set the garage fitted to the selected car, hides the
// others, and hands the shown wheels to the drive controller to pose.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class CarController;

class WheelsManager : public engine::Component {
 public:
  struct Wheels {
    std::string wheelsId;  // the wheel add-on's key
    engine::GameObject* wheelsParent = nullptr;
    std::array<engine::GameObject*, 4> wheels{};  // in the drive controller's wheel order
  };

  std::vector<Wheels> wheels;
  CarController* carController = nullptr;

  void Start() override;
};

}  // namespace game
