#pragma once
// One car of the garage's preview screens: its key, its model template and, for the new-car pop-up, the
// fixed numbers and bar fills the pop-up shows for it.
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct CarData {
  std::string carkey;
  std::shared_ptr<const engine::Template> car;
  float handlingBar = 0.f, topSpeedBar = 0.f, accelrationBar = 0.f;
  int handling = 0, speed = 0, acceleration = 0;
};

// The three stat bars and their numbers, as the preview screens show them.
struct StatBars {
  engine::Ref<engine::Image> handlingBar, topSpeedBar, accelrationBar;
  engine::Ref<engine::Text> handling, speed, acceleration;

  // Fills the bars and writes each fill x 100 into its label.
  void ShowFills(float handlingFill, float topSpeedFill, float accelrationFill) const;
  // The selected car's upgrade levels over a fixed ten, above the screen's base fill.
  void ShowUpgradeLevels(float startFillAmount) const;
};

}  // namespace game
