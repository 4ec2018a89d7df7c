#pragma once
// An invisible volume on the track that starts a tutorial when the player's car drives in. It works
// once per run.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/game_tutorial_script.h"

namespace engine {
class Collider;
}

namespace game {

class TutorialHelper : public engine::Component {
 public:
  // Spans the slide with its rims and the height of a car on it.
  static constexpr engine::Vector3 kVolumeSize{10.f, 4.f, 2.f};

  TutorialType tutorialType = TutorialType::None;
  engine::Ref<GameTutorialScript> gameTutorialScript;
  bool setResetDeviation = false;

  void OnTriggerEnter(engine::Collider& other) override;

  // Makes `spot` (a marker on the slide surface, facing the flow) a trigger volume for `type`, wired to
  // the scene's tutorial script when there is one.
  static TutorialHelper& AddTo(engine::GameObject& spot, TutorialType type);
};

}  // namespace game
