#pragma once
// The track-side pieces that fill a slide's spots: shrinking and pushing obstacles, loose props, hurdle
// sets and jump kickers, and the trigger volumes of the tutorials.
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/vehicle/prop_item_script.h"

namespace game {

struct TrackPieces {
  static const engine::Template& ShrinkingObstacle();
  static const engine::Template& PushingObstacle();
  static const engine::Template& Prop(PropItems item);
  static const engine::Template& HurdleSet();
  static const engine::Template& JumpKicker();

  // Puts a piece on every "Spot_" object below `level`; a tutorial spot becomes its tutorial's trigger. Obstacle spots alternate between shrinking and
  // pushing obstacles and prop spots cycle through the props, both in the order the spots were made.
  static void FillSpots(engine::GameObject& level);
};

}  // namespace game
