#pragma once
// The component of every slide module and finish anchor: its path markers and its joint. A module's origin
// is its downstream end and its markers run from the upstream end down, so they are already in race order.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/color.h"

namespace game {

class TobogganModule : public engine::Component {
 public:
  // Parent of the markers: every active object below it is one, the holder itself is not.
  engine::Ref<engine::GameObject> pathHolder;
  std::vector<engine::Vector3> path;
  std::vector<engine::Ref<engine::GameObject>> pathTransform;
  // The joint at the upstream end: the next module up the slide sits at its position, turned by its yaw.
  engine::Ref<engine::GameObject> endLink;
  engine::Color rayColor = engine::Color::white;

  // Recomputes the markers' world positions in hierarchy order; empty without a holder.
  std::vector<engine::Vector3> Path();
};

}  // namespace game
