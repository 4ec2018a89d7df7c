#include "game/track/finish_builder.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "game/common/game_layers.h"
#include "game/track/module_builder.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kGroundThickness = 4.f;    // units
constexpr float kWaterBedThickness = 1.f;  // units
// Tall enough to catch a car that is still airborne over the lip.
constexpr float kFinishTriggerHeight = 4.f;  // units
constexpr float kFinishTriggerDepth = 2.f;   // units

engine::BoxCollider& AddBox(GameObject& owner, const Vector3& center, const Vector3& size, bool trigger = false) {
  auto& box = owner.AddComponent<engine::BoxCollider>();
  box.SetCenter(center);
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return box;
}

GameObject& AddPart(GameObject& root, std::string name, std::string_view tag, int layer) {
  GameObject& part = root.scene().CreateGameObject(std::move(name), &root.transform());
  part.SetTag(std::string(tag));
  part.SetLayer(layer);
  return part;
}

}  // namespace

GameObject& BuildFinishAnchor(engine::Scene& scene, const ModuleShape& runOut, const FinishDescription& finish,
                              const CrossSection& section) {
  GameObject& root = BuildModule(scene, runOut);
  const Vector3 pathEnd = runOut.endLinkPosition;
  const float groundTop = -finish.groundDepth;

  AddBox(AddPart(root, "FinishTrigger", GameTags::FinishTrigger, 0),
         {0.f, kFinishTriggerHeight * 0.5f, -kFinishTriggerDepth * 0.5f},
         {section.width + 2.f, kFinishTriggerHeight, kFinishTriggerDepth}, true);

  // Measured along the run-out's flow from the race path's last point, and filled down to the ground.
  const float poolTop = pathEnd.y - finish.poolDrop;
  const float poolNear = pathEnd.z + finish.poolDistance;
  AddBox(AddPart(root, "Pool", GameTags::Pool, GameLayers::Ground),
         {pathEnd.x, (poolTop + groundTop) * 0.5f, poolNear + finish.poolLength * 0.5f},
         {finish.poolWidth, poolTop - groundTop, finish.poolLength});

  AddBox(AddPart(root, "Ground", GameTags::Finish, GameLayers::Ground), {0.f, groundTop - kGroundThickness * 0.5f, 0.f},
         {finish.groundSize, kGroundThickness, finish.groundSize});

  // The volume reports a splash as a car enters; the bed under it is what it lands on.
  GameObject& water = AddPart(root, "Water", GameTags::Water, GameLayers::Water);
  const Vector3 surface = finish.waterCenter;
  const Vector3 size = finish.waterSize;
  AddBox(water, surface - Vector3{0.f, size.y * 0.5f, 0.f}, size, true);
  AddBox(water, surface - Vector3{0.f, size.y + kWaterBedThickness * 0.5f, 0.f}, {size.x, kWaterBedThickness, size.z});
  return root;
}

}  // namespace game
