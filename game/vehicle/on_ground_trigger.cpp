#include "game/vehicle/on_ground_trigger.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void OnGroundTrigger::Awake() {}
void OnGroundTrigger::Start() {}
void OnGroundTrigger::OnTriggerEnter(engine::Collider&) {}
void OnGroundTrigger::OnTriggerStay(engine::Collider&) {}
void OnGroundTrigger::OnTriggerExit(engine::Collider&) {}
engine::Routine OnGroundTrigger::ReleaseAfterStart() { co_return; }
void OnGroundTrigger::Report(bool) {}

}  // namespace game
