#include "game/track/start_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/common/game_layers.h"
#include "game/track/module_builder.h"

namespace game {

namespace {

constexpr float kDeckLength = 6.f;      // units
constexpr float kDeckThickness = 0.5f;  // units
// The spawner spaces the cars by fractions of the path's first segment (half of it between computer
// cars): that segment must be long enough for two cars nose to tail, yet no longer than the spawner's
// 10-unit placement limit.
constexpr float kStartingGridLength = 8.f;  // units

// The start module with no marker inside its starting grid but the first.
ModuleShape WithStartingGrid(const ModuleShape& shape) {
  ModuleShape grid = shape;
  if (grid.markers.size() < 2) return grid;
  const engine::Vector3 first = grid.markers.front();
  std::erase_if(grid.markers, [&first](const engine::Vector3& marker) {
    const float along = engine::Vector::Distance(first, marker);
    return along > 0.f && along < kStartingGridLength;
  });
  return grid;
}

}  // namespace

engine::GameObject& BuildStartModule(engine::Scene& scene, const ModuleShape& shape, const CrossSection& section,
                                     float joinGrade) {
  engine::GameObject& root = BuildModule(scene, WithStartingGrid(shape));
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
