/*
 * Builds track pieces in code and places them on a level's marker objects. `FillSpots` collects
 * the markers by name prefix, reads the kind from the rest of the name and instantiates the
 * matching template under the marker; tutorial kinds get a helper on the marker itself. Each
 * template wraps a builder that assembles colliders, drawn boxes and behaviour, and is created on
 * first request, then reused. The builders treat the spot as ground level, so shapes are raised by
 * half their height.
 */
#include "game/vehicle/track_pieces.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/common/game_layers.h"
#include "game/common/module_spot.h"
#include "game/race_ui/tutorial_helper.h"
#include "game/vehicle/hurdles.h"
#include "game/vehicle/jump_trigger.h"
#include "game/vehicle/obstacle.h"
#include "game/vehicle/obstacle_force.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr std::string_view kSpotPrefix = "Spot_";

constexpr Vector3 kCrateSize{1.f, 1.f, 1.f};
// A little wider than the crate, so the player's car is noticed before it strikes the crate.
constexpr Vector3 kCrateTriggerSize{1.4f, 1.2f, 1.4f};
constexpr float kDustSeconds = 1.f;
constexpr float kSplinterSeconds = 0.6f;

constexpr Vector3 kPusherSize{0.8f, 0.8f, 0.8f};
// On a car of mass 1000 this shoves it aside at a few units a second.
constexpr float kPusherImpulse = 6000.f;  // mass x units per second

// Light next to a car, heavy enough that a hit sends a prop tumbling rather than flying off.
constexpr float kPropMass = 10.f;         // mass units
constexpr float kFootballRadius = 0.25f;  // units
constexpr Vector3 kConeSize{0.35f, 0.5f, 0.35f};
constexpr float kBarrelRadius = 0.3f;  // units
constexpr float kBarrelHeight = 0.8f;  // units
constexpr Vector3 kPinSize{0.2f, 0.5f, 0.2f};

// A post in each side lane. The middle lane stays open: a car that is never steered runs down the centre
// line, give or take the bumps of other cars, and a post there would stop it on every respawn behind it.
constexpr std::array<float, 2> kHurdleOffsets{-2.f, 2.f};
constexpr Vector3 kHurdleSize{0.8f, 0.5f, 0.3f};

// The trigger is 0.6 high but the drawn plate only 0.05. The plate has no collider, so nothing
// here blocks the car.
constexpr Vector3 kKickerSize{5.f, 0.6f, 1.f};
constexpr Vector3 kKickerPlateSize{5.f, 0.05f, 1.f};

const engine::Color kCrateColor{0.55f, 0.35f, 0.2f, 1.f};
const engine::Color kPusherColor{0.8f, 0.1f, 0.1f, 1.f};
const engine::Color kHurdleColor{0.95f, 0.95f, 0.95f, 1.f};
const engine::Color kKickerColor{1.f, 0.8f, 0.f, 1.f};
const engine::Color kDustColor{0.7f, 0.65f, 0.55f, 1.f};
// Indexed by the value of `PropItems`, so the order must stay ball, cone, barrel, pin.
const std::array<engine::Color, 4> kPropColors{
    {{1.f, 1.f, 1.f, 1.f}, {1.f, 0.45f, 0.f, 1.f}, {0.2f, 0.4f, 0.8f, 1.f}, {0.95f, 0.95f, 0.9f, 1.f}}};

// The drawn box sits on a child object, so `at` can shift it without moving the owner or its
// collider.
void AddModel(GameObject& owner, const Vector3& size, const Vector3& at, const engine::Color& color) {
  GameObject& model = owner.scene().CreateGameObject("Model", &owner.transform());
  model.transform().SetLocalPosition(at);
  auto& renderer = model.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(size));
  renderer.color = color;
}

// `center` is local to the owner: a box 1 unit high centred at y 0.5 spans 0 to 1 and stands on
// the origin.
engine::BoxCollider& AddBox(GameObject& owner, const Vector3& size, const Vector3& center, bool trigger = false) {
  auto& box = owner.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
  box.SetIsTrigger(trigger);
  return box;
}

engine::ParticleSystem& AddEffect(GameObject& owner, const std::string& name, float seconds) {
  GameObject& holder = owner.scene().CreateGameObject(name, &owner.transform());
  auto& effect = holder.AddComponent<engine::ParticleSystem>();
  effect.loop = false;
  effect.duration = seconds;
  effect.coneAngle = 80.f;
  effect.transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  effect.startColor = kDustColor;
  // Stays inactive until `Obstacle` activates the holder and plays the effect.
  holder.SetActive(false);
  return effect;
}

// The trigger sits on the root and the solid box on a child. That lets the crate shrink and be
// switched off while the root, with its effects and routines, stays active. The trigger reaches
// 0.2 units beyond the crate on each side.
GameObject& BuildShrinkingObstacle(engine::Scene& scene) {
  GameObject& root = scene.CreateGameObject("Obstacle");
  root.SetTag(std::string(GameTags::Obstacle));
  AddBox(root, kCrateTriggerSize, {0.f, kCrateTriggerSize.y * 0.5f, 0.f}, true);
  GameObject& crate = scene.CreateGameObject("Crate", &root.transform());
  crate.SetTag(std::string(GameTags::Obstacle));
  AddBox(crate, kCrateSize, {0.f, kCrateSize.y * 0.5f, 0.f});
  AddModel(crate, kCrateSize, {0.f, kCrateSize.y * 0.5f, 0.f}, kCrateColor);
  auto& obstacle = root.AddComponent<Obstacle>();
  obstacle.obstacle = &crate;
  // The longer effect, 1 s, sets when the crate is hidden; a crate at scale 1 takes about as long
  // to shrink.
  obstacle.dustParticle = &AddEffect(root, "Dust", kDustSeconds);
  obstacle.hitParticle = &AddEffect(root, "Splinters", kSplinterSeconds);
  return root;
}

GameObject& BuildPushingObstacle(engine::Scene& scene) {
  GameObject& root = scene.CreateGameObject("ObstacleForce");
  // Solid rather than a trigger, because `ObstacleForce` responds to collisions.
  AddBox(root, kPusherSize, {0.f, kPusherSize.y * 0.5f, 0.f});
  AddModel(root, kPusherSize, {0.f, kPusherSize.y * 0.5f, 0.f}, kPusherColor);
  root.AddComponent<ObstacleForce>().impactForce = kPusherImpulse;
  return root;
}

// The shape, its height above the spot and its drawn size.
struct PropShape {
  // Distance from the prop's centre to its base: 0.4 for the barrel, 0.25 for the other three.
  float height;
  Vector3 drawn;
};

// Colliders are centred on the prop's origin, unlike the crate's, so the caller has to lift the
// whole prop by `height`.
PropShape AddPropShape(GameObject& prop, PropItems item) {
  switch (item) {
    case PropItems::Football: {
      prop.AddComponent<engine::SphereCollider>().SetRadius(kFootballRadius);
      return {kFootballRadius, Vector3{2.f * kFootballRadius}};
    }
    case PropItems::Barrel: {
      auto& barrel = prop.AddComponent<engine::CapsuleCollider>();
      barrel.SetRadius(kBarrelRadius);
      barrel.SetHeight(kBarrelHeight);
      return {kBarrelHeight * 0.5f, {2.f * kBarrelRadius, kBarrelHeight, 2.f * kBarrelRadius}};
    }
    case PropItems::Cone: AddBox(prop, kConeSize, engine::Vec3::zero); return {kConeSize.y * 0.5f, kConeSize};
    // The pin is built after the switch, which also gives the function a return value for an item
    // outside the enumeration.
    case PropItems::BowlingPin: break;
  }
  AddBox(prop, kPinSize, engine::Vec3::zero);
  return {kPinSize.y * 0.5f, kPinSize};
}

GameObject& BuildProp(engine::Scene& scene, PropItems item) {
  GameObject& prop = scene.CreateGameObject(std::string(ToString(item)));
  prop.SetTag(std::string(GameTags::Prop));
  const PropShape shape = AddPropShape(prop, item);
  prop.AddComponent<engine::Rigidbody>().SetMass(kPropMass);
  AddModel(prop, shape.drawn, engine::Vec3::zero, kPropColors[static_cast<size_t>(item)]);
  auto& script = prop.AddComponent<PropItemScript>();
  script.propItem = item;
  // A single layer bit, so the downward probe in `AlignToGround` takes its normal from the slide's
  // layer and no other.
  script.groundLayer = engine::LayerMask{1 << GameLayers::Toboggan};
  // The template's root sits on the spot; the body rests on the slide.
  prop.transform().SetLocalPosition({0.f, shape.height, 0.f});
  return prop;
}

GameObject& BuildHurdleSet(engine::Scene& scene) {
  GameObject& root = scene.CreateGameObject("Hurdles");
  auto& set = root.AddComponent<Hurdles>();
  for (size_t i = 0; i < kHurdleOffsets.size(); ++i) {
    GameObject& hurdle = scene.CreateGameObject("Hurdle_" + std::to_string(i), &root.transform());
    hurdle.SetTag(std::string(GameTags::Obstacle));
    // Posts 0.8 wide at x -2 and 2 cover -2.4 to -1.6 and 1.6 to 2.4, which leaves 3.2 units open
    // in the middle.
    hurdle.transform().SetLocalPosition({kHurdleOffsets[i], 0.f, 0.f});
    AddBox(hurdle, kHurdleSize, {0.f, kHurdleSize.y * 0.5f, 0.f});
    AddModel(hurdle, kHurdleSize, {0.f, kHurdleSize.y * 0.5f, 0.f}, kHurdleColor);
    // The set holds plain pointers to its own child objects, in the order of the offsets.
    set.hurdles.push_back(&hurdle);
  }
  return root;
}

GameObject& BuildJumpKicker(engine::Scene& scene) {
  GameObject& root = scene.CreateGameObject("JumpKicker");
  AddBox(root, kKickerSize, {0.f, kKickerSize.y * 0.5f, 0.f}, true);
  AddModel(root, kKickerPlateSize, {0.f, kKickerPlateSize.y * 0.5f, 0.f}, kKickerColor);
  root.AddComponent<JumpTrigger>();
  return root;
}

// Walks depth first and lists a marker before its descendants. This order decides which obstacle
// or prop each marker receives. The starting node itself is not tested.
void CollectSpots(const engine::Transform& node, std::vector<GameObject*>& spots) {
  for (engine::Transform* child : node.children()) {
    if (child->gameObject().name().starts_with(kSpotPrefix)) spots.push_back(&child->gameObject());
    CollectSpots(*child, spots);
  }
}

// The counters belong to the caller and advance only for their own kind, so a hurdle between two
// obstacles does not disturb the alternation. The returned pointers refer to static templates and
// stay valid after the call.
const engine::Template* PieceFor(SpotKind kind, int& obstacles, int& props) {
  switch (kind) {
    case SpotKind::obstacle:
      // Even counts give the shrinking obstacle and odd counts the pushing one, starting with
      // shrinking.
      return &(obstacles++ % 2 == 0 ? TrackPieces::ShrinkingObstacle() : TrackPieces::PushingObstacle());
    // Cycles through the four props in enumeration order: the fifth prop spot has count 4, and 4 %
    // 4 gives the football again.
    case SpotKind::prop: return &TrackPieces::Prop(static_cast<PropItems>(props++ % 4));
    case SpotKind::hurdle: return &TrackPieces::HurdleSet();
    case SpotKind::jumpKicker: return &TrackPieces::JumpKicker();
    case SpotKind::tutorialSwipe:
    case SpotKind::tutorialFlight: break;
  }
  return nullptr;
}

}  // namespace

const engine::Template& TrackPieces::ShrinkingObstacle() {
  static const engine::Template recipe{"Obstacle", BuildShrinkingObstacle};
  return recipe;
}

const engine::Template& TrackPieces::PushingObstacle() {
  static const engine::Template recipe{"ObstacleForce", BuildPushingObstacle};
  return recipe;
}

const engine::Template& TrackPieces::Prop(PropItems item) {
  // All four recipes are made together on the first call, whichever item is asked for.
  static const std::array<engine::Template, 4> recipes = [] {
    std::array<engine::Template, 4> all;
    for (size_t i = 0; i < all.size(); ++i) {
      const auto kind = static_cast<PropItems>(i);
      // `kind` is captured by value because the builder runs long after this loop has ended.
      all[i] = {std::string(ToString(kind)),
                [kind](engine::Scene& scene) -> GameObject& { return BuildProp(scene, kind); }};
    }
    return all;
  }();
  // The value is used directly as an index, so it must be one of the four items.
  return recipes[static_cast<size_t>(item)];
}

const engine::Template& TrackPieces::HurdleSet() {
  static const engine::Template recipe{"Hurdles", BuildHurdleSet};
  return recipe;
}

const engine::Template& TrackPieces::JumpKicker() {
  static const engine::Template recipe{"JumpKicker", BuildJumpKicker};
  return recipe;
}

void TrackPieces::FillSpots(GameObject& level) {
  std::vector<GameObject*> spots;
  // The list is complete before anything is instantiated, so new children cannot change the tree
  // during the walk or be taken for markers.
  CollectSpots(level.transform(), spots);
  int obstacles = 0;
  int props = 0;
  for (GameObject* spot : spots) {
    const std::optional<SpotKind> kind = ParseSpotKind(spot->name().substr(kSpotPrefix.size()));
    // A prefixed name with an unknown kind is passed over without advancing either counter.
    if (!kind) continue;
    if (kind == SpotKind::tutorialSwipe || kind == SpotKind::tutorialFlight) {
      TutorialHelper::AddTo(*spot, kind == SpotKind::tutorialSwipe ? TutorialType::SwipeToNavitage
                                                                   : TutorialType::SwipeToFlight);
      continue;
    }
    if (const engine::Template* piece = PieceFor(*kind, obstacles, props)) {
      // The marker becomes the parent, so the piece is placed relative to it.
      engine::Instantiate(*piece, &spot->transform());
    }
  }
}

}  // namespace game
