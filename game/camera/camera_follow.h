#pragma once
// A scene camera that eases toward a placeholder's position while it keeps turning to look at a target.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  float moveHardness = 5.f;  // per second
  float lookHardness = 5.f;  // per second
  engine::Ref<engine::GameObject> placeHolder;
  engine::Ref<engine::GameObject> target;

  void Update() override;
};

}  // namespace game
