/*
 * Assembles a car from coloured boxes and attaches the scripts that paint it and show the fitted
 * add-ons. BuildCarModel fills in objects its caller has made, building every wing and wheel set
 * the car offers, so that a change of add-on only switches meshes. RegisterShowcaseModels wraps it
 * in one template per car, each of which runs when a model is created.
 */
#include "game/garage/car_model.h"

#include <memory>

#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/garage/add_on_model_script.h"
#include "game/garage/car_paint_script.h"
#include "game/garage/move_car.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kWingThickness = 0.05f;  // units
constexpr Vector3 kSpoilerSize{0.9f, 0.05f, 0.25f};
constexpr float kRimShare = 0.55f;  // rim diameter as a share of the tyre's
// The physics wheels of every car sit here; the showcase models use the same.
constexpr std::array<Vector3, 4> kShowcaseMounts{
    {{-0.45f, -0.2f, 0.7f}, {0.45f, -0.2f, 0.7f}, {-0.45f, -0.2f, -0.7f}, {0.45f, -0.2f, -0.7f}}};

std::shared_ptr<const engine::RenderMesh> Box(const Vector3& size) {
  return std::make_shared<const engine::RenderMesh>(engine::BoxMesh(size));
}

engine::MeshRenderer& AddPart(engine::GameObject& parent, const std::string& name, const Vector3& at,
                              const Vector3& size, engine::Color color) {
  engine::GameObject& part = parent.scene().CreateGameObject(name, &parent.transform());
  part.transform().SetLocalPosition(at);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  // The size goes into the mesh and not into the transform's scale, so child parts such as rims
  // are not stretched by their parent.
  renderer.mesh = Box(size);
  renderer.color = color;
  return renderer;
}

// Two halves swept back from the middle, each a painted panel.
engine::GameObject& AddWing(engine::GameObject& wings, const AddOnLook& look,
                            std::vector<engine::Ref<engine::MeshRenderer>>& painted) {
  engine::GameObject& wing = wings.scene().CreateGameObject(look.key, &wings.transform());
  // The look's radius serves as the whole span here: 1.2 gives two panels 0.6 wide, centred 0.3 to
  // either side.
  const float half = look.radius / 2.f;
  for (const float side : {-1.f, 1.f}) {
    engine::GameObject& panel = wings.scene().CreateGameObject(side < 0.f ? "Left" : "Right", &wing.transform());
    // The turn is on the holder at the middle of the wing, so each panel swings about its inner
    // edge, and the opposite signs keep the halves mirrored.
    panel.transform().SetLocalRotation(engine::Quat::Euler(0.f, -side * look.sweep, 0.f));
    engine::MeshRenderer& renderer = AddPart(panel, "Panel", {side * half / 2.f, 0.f, 0.f},
                                             {half, kWingThickness, look.width}, engine::Color::white);
    // White is only the starting colour; the paint script receives the renderer through this list.
    painted.emplace_back(renderer);
  }
  return wing;
}

CarModel::WheelSet AddWheelSet(engine::GameObject& root, const AddOnLook& look, const std::array<Vector3, 4>& mounts) {
  CarModel::WheelSet set{look.key, &root.scene().CreateGameObject(look.key, &root.transform()), {}};
  const Vector3 tyre{look.width, 2.f * look.radius, 2.f * look.radius};
  // For a tyre 0.2 wide and 0.6 high the rim is 0.216 by 0.33: smaller in height, but standing out
  // 0.008 on each side, so it is not buried in the tyre.
  const Vector3 rim{look.width * 1.08f, tyre.y * kRimShare, tyre.z * kRimShare};
  for (size_t i = 0; i < mounts.size(); ++i) {
    engine::MeshRenderer& wheel = AddPart(*set.parent, "Wheel" + std::to_string(i), mounts[i], tyre, look.color);
    // A child of the wheel, so it turns along with it.
    AddPart(wheel.gameObject(), "Rim", engine::Vec3::zero, rim, look.secondColor);
    set.wheels[i] = &wheel.gameObject();
  }
  return set;
}

}  // namespace

CarModel BuildCarModel(engine::GameObject& root, engine::GameObject& body, engine::GameObject& wings,
                       const ShopCar& car, const ShopData& shop, const std::array<Vector3, 4>& wheelMounts,
                       bool showFittedWheels) {
  CarModel model;
  auto& paint = root.AddComponent<CarPaintScript>();
  paint.carkeyValue = car.key;
  // Without a renderer the body gets neither a mesh nor a place among the painted parts, so the
  // caller must add one beforehand.
  if (auto* renderer = body.GetComponent<engine::MeshRenderer>()) {
    renderer->mesh = Box(car.bodySize);
    paint.bodyMatSource.emplace_back(renderer);
  }
  AddPart(body, "Cabin", car.cabinOffset, car.cabinSize, car.cabinColor);
  if (car.spoiler) {
    // The rear is towards negative z. A body 2 long gives -1 + 0.125 = -0.875, which puts the
    // spoiler's back edge flush with the body's.
    const float rear = -car.bodySize.z / 2.f + kSpoilerSize.z / 2.f;
    paint.bodyMatSource.emplace_back(
        AddPart(body, "Spoiler", {0.f, car.bodySize.y / 2.f + 0.12f, rear}, kSpoilerSize, engine::Color::white));
  }
  // Must follow the body and spoiler: each paint gets one colour per renderer collected so far,
  // and a part added later would have none.
  for (const PricedAddOn& offered : car.paints) {
    // An offer without a look is skipped, so it does not appear on the model.
    if (const AddOnLook* look = shop.FindLook(offered.key)) {
      paint.addOns.push_back(
          {look->key, std::vector<engine::Color>(paint.bodyMatSource.size(), look->color), {look->secondColor}});
    }
  }
  auto& fittedWing = root.AddComponent<AddOnModelScript>();
  fittedWing.addOnType = AddOnType::Wings;
  for (const PricedAddOn& offered : car.wings) {
    if (const AddOnLook* look = shop.FindLook(offered.key)) {
      // Key and mesh are pushed together, because AddOnModelScript pairs them by index.
      fittedWing.keyValueWheel.push_back(look->key);
      fittedWing.objectMesh.emplace_back(AddWing(wings, *look, paint.wingMatSource));
    }
  }
  // Stays null when the caller does not want the fitted set shown; the sets are still built and
  // returned in the model.
  AddOnModelScript* fittedWheels = nullptr;
  if (showFittedWheels) {
    fittedWheels = &root.AddComponent<AddOnModelScript>();
    fittedWheels->addOnType = AddOnType::Wheels;
  }
  for (const PricedAddOn& offered : car.wheels) {
    const AddOnLook* look = shop.FindLook(offered.key);
    if (!look) continue;
    model.wheelSets.push_back(AddWheelSet(root, *look, wheelMounts));
    // One flat list across all the sets: three wheel looks give twelve entries.
    for (engine::GameObject* wheel : model.wheelSets.back().wheels) model.wheels.push_back(wheel);
    if (fittedWheels) {
      fittedWheels->keyValueWheel.push_back(look->key);
      fittedWheels->objectMesh.emplace_back(model.wheelSets.back().parent);
    }
  }
  return model;
}

void RegisterShowcaseModels(std::shared_ptr<const ShopData> shop) {
  for (const ShopCar& car : shop->cars) {
    // The template can run long after this loop, so it holds its own copy of the car and a share
    // in the shop data. `shop` must not be null.
    engine::Resources::Register("Showcase/" + car.key,
                                {car.key, [car, shop](engine::Scene& scene) -> engine::GameObject& {
                                   engine::GameObject& root = scene.CreateGameObject(car.key);
                                   engine::GameObject& body = scene.CreateGameObject("Body", &root.transform());
                                   // Added before BuildCarModel, which looks for a renderer but
                                   // does not create one.
                                   body.AddComponent<engine::MeshRenderer>();
                                   engine::GameObject& wings = scene.CreateGameObject("Wings", &root.transform());
                                   wings.transform().SetLocalPosition({0.f, 0.05f, -0.1f});
                                   const CarModel model =
                                       BuildCarModel(root, body, wings, car, *shop, kShowcaseMounts, true);
                                   auto& spinner = root.AddComponent<CarWheelRotatorGarage>();
                                   // Includes the wheels of hidden sets, so fitting another set
                                   // needs no change to the spinner.
                                   spinner.wheelModels.assign(model.wheels.begin(), model.wheels.end());
                                   spinner.speed = 10.f;
                                   return root;
                                 }});
  }
}

}  // namespace game
