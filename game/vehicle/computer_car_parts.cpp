/*
 * Builds the additional parts of a computer car as child objects and hands them to the components
 * that use them. The bumper zones point back to the car's Movements, the driver receives the body
 * to roll, and an AICarRandomAddon receives the wheel sets, wing models, renderers and paints to
 * choose from. The car needs its CarController with wheel meshes, its body and its wings holder
 * beforehand, because these are picked up here once.
 */
#include "game/vehicle/computer_car_parts.h"

#include <array>
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_car_controller.h"
#include "game/ai/ai_car_random_addon.h"
#include "game/common/game_layers.h"
#include "game/vehicle/bumper.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Hugging the body (1 x 0.6 x 2): the sides along its length, the back across its tail.
constexpr Vector3 kSideBumperSize{0.4f, 0.6f, 1.8f};
// Half the body's width plus half the bumper's, 0.5 + 0.2, so the zone spans 0.5 to 0.9 and starts
// at the body's side.
constexpr float kSideBumperOffset = 0.7f;  // units
constexpr Vector3 kBackBumperSize{1.f, 0.6f, 0.5f};
// The zone spans -1.0 to -1.5 along the car, starting at the tail of a body 2 units long.
constexpr float kBackBumperOffset = -1.25f;  // units

// The body leans into a swerve by about a degree each physics step, some 10 to 15 degrees before the
// car leaves the slide.
constexpr float kSwerveRoll = 400.f;

// The second wheel set stands where the suspension holds the first one at rest.
constexpr std::array<Vector3, 4> kTyrePositions{
    {{-0.45f, -0.3f, 0.7f}, {0.45f, -0.3f, 0.7f}, {-0.45f, -0.3f, -0.7f}, {0.45f, -0.3f, -0.7f}}};
constexpr Vector3 kChunkyTyre{0.26f, 0.46f, 0.46f};
const engine::Color kChunkyTyreColor{0.25f, 0.25f, 0.3f, 1.f};
constexpr Vector3 kSweptWings{2.f, 0.05f, 1.1f};
const engine::Color kWingsColor{0.95f, 0.95f, 0.95f, 1.f};

const std::array<AICarRandomAddon::CarAddOns, 4> kPaints{{
    {{{0.2f, 0.3f, 0.9f, 1.f}}, {{0.95f, 0.95f, 0.95f, 1.f}}},
    {{{0.15f, 0.65f, 0.3f, 1.f}}, {{1.f, 0.85f, 0.2f, 1.f}}},
    {{{0.6f, 0.2f, 0.75f, 1.f}}, {{0.9f, 0.9f, 1.f, 1.f}}},
    {{{0.1f, 0.6f, 0.75f, 1.f}}, {{1.f, 0.5f, 0.2f, 1.f}}},
}};

// The type's numeric value picks the name, so kNames must follow the order of BumperType. The zone
// is a trigger: it notices an overlap without pushing either car.
void AddBumper(GameObject& car, Movements& movements, BumperType type, const Vector3& at, const Vector3& size) {
  static constexpr std::array<const char*, 3> kNames{"LeftBumper", "RightBumper", "BackBumper"};
  GameObject& zone = car.scene().CreateGameObject(kNames[static_cast<size_t>(type)], &car.transform());
  zone.SetLayer(GameLayers::Bumper);
  zone.transform().SetLocalPosition(at);
  auto& volume = zone.AddComponent<engine::BoxCollider>();
  volume.SetSize(size);
  volume.SetIsTrigger(true);
  auto& bumper = zone.AddComponent<Bumper>();
  bumper.type = type;
  bumper.movementsComponent = &movements;
}

// Hands back the renderer, through which a caller can also reach the new object.
engine::MeshRenderer& AddModel(GameObject& parent, const std::string& name, const Vector3& at,
                               const std::shared_ptr<const engine::RenderMesh>& mesh, const engine::Color& color) {
  GameObject& model = parent.scene().CreateGameObject(name, &parent.transform());
  model.transform().SetLocalPosition(at);
  auto& renderer = model.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.color = color;
  return renderer;
}

// Two wheel sets: the drive's own tyres, which it turns and lifts with the suspension, and a chunkier
// set that stays put.
void AddWheelSets(GameObject& car, AICarRandomAddon& looks) {
  // The tyres move under a common parent so that the set can be handled as one object, like the
  // chunky one. The drive keeps its own pointers to them, and without a drive this set stays
  // empty.
  GameObject& driven = car.scene().CreateGameObject("WheelSet_0", &car.transform());
  if (const CarController* drive = car.GetComponent<CarController>()) {
    for (engine::GameObject* tyre : drive->m_WheelMeshes) {
      if (tyre) tyre->transform().SetParent(&driven.transform());
    }
  }
  GameObject& chunky = car.scene().CreateGameObject("WheelSet_1", &car.transform());
  // Built on the first call and shared by the tyres of all later computer cars.
  static const auto mesh = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kChunkyTyre));
  for (size_t i = 0; i < kTyrePositions.size(); ++i) {
    AddModel(chunky, "Tyre_" + std::to_string(i), kTyrePositions[i], mesh, kChunkyTyreColor);
  }
  looks.wheels = {&driven, &chunky};
}

// Offers the wings already under the holder plus a swept pair; a car without a holder gets no
// choice of wings.
void AddWingModels(Movements& movements, AICarRandomAddon& looks) {
  GameObject* holder = movements.carWings;
  if (!holder) return;
  // Collected before the swept model is added, since that one also becomes a child of the holder
  // and would be listed twice.
  for (engine::Transform* model : holder->transform().children()) {
    looks.wings.push_back(&model->gameObject());
  }
  static const auto mesh = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kSweptWings));
  looks.wings.push_back(&AddModel(*holder, "WingsSwept", engine::Vec3::zero, mesh, kWingsColor).gameObject());
  for (GameObject* wings : looks.wings) {
    // A model without a renderer stays in the choice of wings but has nothing to paint, so the two
    // lists may differ in length.
    if (auto* renderer = wings->GetComponent<engine::MeshRenderer>()) looks.wingMatSource.push_back(renderer);
  }
}

}  // namespace

void AddComputerCarParts(GameObject& car, Movements& movements, AICarController& driver) {
  AddBumper(car, movements, BumperType::LeftBumper, {-kSideBumperOffset, 0.f, 0.f}, kSideBumperSize);
  AddBumper(car, movements, BumperType::RightBumper, {kSideBumperOffset, 0.f, 0.f}, kSideBumperSize);
  AddBumper(car, movements, BumperType::BackBumper, {0.f, 0.f, kBackBumperOffset}, kBackBumperSize);

  if (GameObject* body = movements.carBody) {
    driver.car = &body->transform();
    driver.carRotationValue = kSwerveRoll;
  }

  auto& looks = car.AddComponent<AICarRandomAddon>();
  AddWheelSets(car, looks);
  AddWingModels(movements, looks);
  if (GameObject* body = movements.carBody) {
    if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) looks.bodyMatSource.push_back(renderer);
  }
  // Copied, so each car has its own list of paints.
  looks.addOns.assign(kPaints.begin(), kPaints.end());
}

}  // namespace game
