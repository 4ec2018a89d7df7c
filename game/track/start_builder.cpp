#include "game/track/start_builder.h"

#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "game/track/game_layers.h"
#include "game/track/module_builder.h"

namespace game {

namespace {

constexpr float kDeckLength = 6.f;
constexpr float kDeckThickness = 0.5f;

}  // namespace

engine::GameObject& BuildStartModule(engine::Scene& scene, const ModuleShape& shape, const CrossSection& section,
                                     float joinGrade) {
  engine::GameObject& root = BuildModule(scene, shape);
  engine::GameObject& deck = scene.CreateGameObject("StartDeck", &root.transform());
  deck.SetTag(std::string(GameTags::Toboggan));
  deck.SetLayer(GameLayers::Toboggan);
  // Carries the slope on upstream, its top meeting the floor at the joint.
  const float pitch = std::atan(joinGrade) * engine::Mathf::Rad2Deg;
  const engine::Quaternion slope = engine::Quat::Euler(pitch, shape.endLinkYaw, 0.f);
  deck.transform().SetLocalRotation(slope);
  deck.transform().SetLocalPosition(shape.endLinkPosition +
                                    engine::Quat::Rotate(slope, {0.f, -kDeckThickness * 0.5f, -kDeckLength * 0.5f}));
  auto& box = deck.AddComponent<engine::BoxCollider>();
  box.SetSize({section.width, kDeckThickness, kDeckLength});
  return root;
}

}  // namespace game
