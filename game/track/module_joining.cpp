/*
 * Hangs one slide module on another by placing it at the joint's world position and passing on the
 * joint's yaw, never its pitch or roll.
 */
#include "game/track/module_joining.h"

namespace game {

engine::GameObject& JoinModule(const TobogganModule& actual, const engine::Template& type, engine::Transform& parent) {
  const engine::GameObject* endLink = actual.endLink.get();
  const engine::Vector3 position = endLink ? endLink->transform().position() : actual.transform().position();
  engine::GameObject& module = engine::Instantiate(type, position, engine::Quat::identity, &parent);
  if (endLink) {
    engine::Vector3 euler = module.transform().localEulerAngles();
    // The new module's local yaw already cancels a yawed parent: under a parent at 30, local -30
    // plus a joint yaw of 50 gives 20 locally, 50 in the world.
    euler.y += endLink->transform().eulerAngles().y;
    module.transform().SetLocalEulerAngles(euler);
  }
  return module;
}

}  // namespace game
