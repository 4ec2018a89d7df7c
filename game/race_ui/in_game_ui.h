#pragma once
// The controller of one race in the gameplay scene. The slide builder hands over to it once the level
// is built; it waits for the player's start tap.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/vehicle/movements.h"

namespace game {

class InGameUI : public engine::Component {
 public:
  inline static InGameUI* instance = nullptr;

  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::GameObject> mushroomButton;
  engine::Ref<engine::Text> mushroomCountText;
  int mushroomCount = 0;
  engine::Ref<engine::GameObject> nitroButton;
  engine::Ref<Movements> playerMovements;

  void Awake() override;
  void OnDestroy() override;

  // The level is built: offer the start tap.
  void Initialize();
  void StartButtonUI();
};

}  // namespace game
