/*
 * Turns a ModuleShape into a tree of game objects in a scene. The shape brings the geometry ready
 * made; the code here hangs it under one root, by fixed child names, and gives the root a
 * TobogganModule that refers to two of the children. AddSpot works on a finished tree as well as
 * during the build, since it finds its parent by name.
 */
#include "game/track/module_builder.h"

#include <string>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/game_layers.h"
#include "game/track/toboggan_module.h"

namespace game {

using engine::GameObject;

namespace {

constexpr engine::Color kSlideColor{0.2f, 0.65f, 0.95f, 1.f};

// Pads to two digits, so 7 gives "Marker_07" and 12 gives "Marker_12", and the names sort in index
// order up to 99.
std::string MarkerName(size_t index) {
  std::string number = std::to_string(index);
  if (number.size() < 2) number.insert(0, "0");
  return "Marker_" + number;
}

}  // namespace

GameObject& BuildModule(engine::Scene& scene, const ModuleShape& shape) {
  GameObject& root = scene.CreateGameObject(shape.name);
  engine::Transform* parent = &root.transform();

  GameObject& slide = scene.CreateGameObject("Slide", parent);
  slide.SetTag(std::string(GameTags::Toboggan));
  slide.SetLayer(GameLayers::Toboggan);
  slide.AddComponent<engine::MeshCollider>().SetSharedMesh(shape.collision);
  auto& renderer = slide.AddComponent<engine::MeshRenderer>();
  renderer.mesh = shape.surface;
  renderer.color = kSlideColor;

  GameObject& holder = scene.CreateGameObject("PathHolder", parent);
  for (size_t i = 0; i < shape.markers.size(); ++i) {
    scene.CreateGameObject(MarkerName(i), &holder.transform()).transform().SetLocalPosition(shape.markers[i]);
  }

  GameObject& endLink = scene.CreateGameObject("EndLink", parent);
  endLink.transform().SetLocalPosition(shape.endLinkPosition);
  // Only the yaw is set, so the joint stays upright in the module's space even where the slide
  // slopes.
  endLink.transform().SetLocalEulerAngles({0.f, shape.endLinkYaw, 0.f});

  // Must exist before the loop: AddSpot looks "Spots" up by name and would otherwise hang the
  // markers on the root.
  scene.CreateGameObject("Spots", parent);
  for (const SpotPose& spot : shape.spots) AddSpot(root, spot);

  auto& module = root.AddComponent<TobogganModule>();
  module.pathHolder = holder;
  module.endLink = endLink;
  return root;
}

GameObject& AddSpot(GameObject& module, const SpotPose& spot) {
  engine::Transform* spots = module.transform().Find("Spots");
  GameObject& marker =
      module.scene().CreateGameObject("Spot_" + std::string(ToString(spot.kind)), spots ? spots : &module.transform());
  marker.transform().SetLocalPosition(spot.position);
  marker.transform().SetLocalEulerAngles({0.f, spot.yaw, 0.f});
  return marker;
}

}  // namespace game
