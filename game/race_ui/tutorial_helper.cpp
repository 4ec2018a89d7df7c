/*
 * Hands the entering car to the tutorial script and starts the tutorial of this volume's type,
 * then disables itself. AddTo builds such a volume in code.
 */
#include "game/race_ui/tutorial_helper.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/find_object.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {

void TutorialHelper::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(GameTags::Player)) return;
  if (GameTutorialScript* script = gameTutorialScript.get()) {
    // The script gets its car before the tutorial starts.
    script->playerMovementScript = other.GetComponentInParent<Movements>();
    script->StartStartTutorial(tutorialType);
    if (!setResetDeviation) {
      setResetDeviation = true;
      script->SetResetDeviation(true);
    }
  }
  SetEnabled(false);
}

TutorialHelper& TutorialHelper::AddTo(engine::GameObject& spot, TutorialType type) {
  // Not the "Trigger" layer: that one holds ghosted cars and ignores the car layer.
  auto& volume = spot.AddComponent<engine::BoxCollider>();
  volume.SetSize(kVolumeSize);
  // Raised by half its height, 2 of 4, so the box stands on the spot instead of being half sunk
  // below it.
  volume.SetCenter({0.f, kVolumeSize.y / 2.f, 0.f});
  volume.SetIsTrigger(true);
  auto& helper = spot.AddComponent<TutorialHelper>();
  helper.tutorialType = type;
  helper.gameTutorialScript = engine::FindObjectOfType<GameTutorialScript>();
  return helper;
}

}  // namespace game
